#pragma once
// Registration of the interface component types.

namespace engine {

/// Registers every canvas and widget UI component; idempotent.
void RegisterUITypes();

} // namespace engine
