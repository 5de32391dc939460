#pragma once
// Registration of the effects, sounds and pooling component types.

namespace Orvane {

/// Registers EasyEffects, EasySounds, GameObjectPool and Duplicator for scene data; idempotent.
void RegisterEffectsTypes();

} // namespace Orvane
