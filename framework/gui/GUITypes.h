#pragma once
// Registration of the transition, mask, button, tap-target and layout component types.

namespace Orvane::GUI {

/// Registers every component type of framework/gui for scene data; idempotent.
void RegisterGUITypes();

} // namespace Orvane::GUI
