#pragma once
// Registration of the game flow's component types: levels, menus, the end screen.

/// Registers every game flow type; idempotent.
void RegisterFlowTypes();
