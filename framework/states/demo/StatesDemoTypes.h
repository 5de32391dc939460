#pragma once
// Registration of the state demo components (loggers, a state sequence, a frame pacer).

namespace Orvane::GameStateManagement::Demo {

/// Registers StateChangeLogger, StateResponseLogger, EnableLogger, and StateSequence; idempotent.
void RegisterStatesDemoTypes();

} // namespace Orvane::GameStateManagement::Demo
