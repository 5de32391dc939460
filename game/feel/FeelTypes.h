#pragma once
// Registers the feel components for scene data and adds the feel's sound clips; idempotent.
void RegisterFeelTypes();
