#include "framework/effects/EffectsTypes.h"

#include "engine/audio/AudioClipField.h"
#include "engine/data/TypeRegistry.h"
#include "framework/effects/Duplicator.h"
#include "framework/effects/EasyEffects.h"
#include "framework/effects/EasySounds.h"
#include "framework/effects/GameObjectPool.h"

namespace Orvane {

void RegisterEffectsTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<EasyEffects>("EasyEffects").Field("definitions", &EasyEffects::definitions);
    r.Register<EasySounds>("EasySounds").Field("clipDefinitions", &EasySounds::clipDefinitions);
    r.Register<GameObjectPool>("GameObjectPool")
        .Field("source", &GameObjectPool::source)
        .Field("preallocate", &GameObjectPool::preallocate, GameObjectPool::PREALLOCATE_RANGE)
        .Field("enableParenting", &GameObjectPool::enableParenting)
        .Field("parent", &GameObjectPool::parent);
    // Duplicator has no data: the prototype link is made at run time and never copied by a clone.
    r.Register<Helpers::Duplicator>("Duplicator");
}

} // namespace Orvane
