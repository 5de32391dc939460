#pragma once
// Registration of the bus component for scene data.

namespace Orvane {

/// Registers Mediator; idempotent.
void RegisterMessagingTypes();

} // namespace Orvane
