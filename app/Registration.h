#pragma once
// Registers every component type of every layer with the type registry.

namespace app {

/// Idempotent; call before loading any data.
void RegisterAllTypes();

} // namespace app
