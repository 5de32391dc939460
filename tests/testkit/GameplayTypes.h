#pragma once
// The component types of the game's scenes, for tests that build their scenes from JSON text
// without the rest of the game's wiring.
namespace testkit {

/// Registers every type a gameplay scene uses (engine, framework and swarm); idempotent.
void RegisterGameplayTypes();

} // namespace testkit
