#pragma once
// Registration of the experimental components and debug aids.

namespace Orvane {

/// Registers the blob, the mesh deformer, the polygon display, the debug aids and their demo
/// helpers with the type registry, and adds the hierarchy panel to the debug overlay; idempotent.
void RegisterExperimentalTypes();

} // namespace Orvane
