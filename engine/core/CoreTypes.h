#pragma once
// Registration of the core's own component types.

namespace engine {

/// Registers Transform; idempotent.
void RegisterCoreTypes();

} // namespace engine
