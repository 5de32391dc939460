#pragma once
// Registration of the state manager, the watcher and the stock responses for scene data.

namespace Orvane::GameStateManagement {

/// Registers GameStateManager (order -1000), GameStateChangeWatcher (order -900) and the stock
/// responses; idempotent. The bus type comes from Orvane::RegisterMessagingTypes.
void RegisterStatesTypes();

} // namespace Orvane::GameStateManagement
