/*
 * Binds the names used in scene data to the C++ classes and members behind them, so that a scene
 * can hold the state manager, the watcher and the stock responses. Order gives a type its
 * execution order, and Requires ties each response to a watcher on the same object, which
 * WatcherOf relies on. The strings are part of the data format: renaming one means changing the
 * data that uses it, while a member can be renamed freely as long as its string stays.
 */
#include "framework/states/StatesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/states/GameStateChangeWatcher.h"
#include "framework/states/GameStateData.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/responses/ActivateComponentResponse.h"
#include "framework/states/responses/ActivateResponse.h"
#include "framework/states/responses/LoadSceneResponse.h"
#include "framework/states/responses/PlayParticleSystemResponse.h"

namespace Orvane::GameStateManagement {

void RegisterStatesTypes() {
    using namespace Responses;
    auto& registry = engine::TypeRegistry::Instance();
    // The lower order comes first, so the manager at -1000 precedes the watchers at -900;
    // StateChangeLogger at -950 depends on the gap between them.
    registry.Register<GameStateManager>("GameStateManager")
        .Order(GameStateManager::EXECUTION_ORDER)
        .Field("initialState", &GameStateManager::initialState)
        .Field("stateConfigs", &GameStateManager::stateConfigs);
    registry.Register<GameStateChangeWatcher>("GameStateChangeWatcher")
        .Order(GameStateChangeWatcher::EXECUTION_ORDER)
        .Field("nonOverridable", &GameStateChangeWatcher::nonOverridable)
        .Field("copyToChildren", &GameStateChangeWatcher::copyToChildren)
        .Field("cacheUpdatables", &GameStateChangeWatcher::cacheUpdatables)
        .Field("states", &GameStateChangeWatcher::states);
    registry.Register<ActivateResponse>("ActivateResponse")
        .Requires<GameStateChangeWatcher>()
        .Field("deactivateOnStart", &ActivateResponse::deactivateOnStart);
    registry.Register<ActivateComponentResponse>("ActivateComponentResponse")
        .Requires<GameStateChangeWatcher>()
        .Field("deactivateOnStart", &ActivateComponentResponse::deactivateOnStart)
        .Field("components", &ActivateComponentResponse::components);
    // Only the watcher is declared as required here; the ParticleSystem is looked up at each use,
    // which throws when there is none.
    registry.Register<PlayParticleSystemResponse>("PlayParticleSystemResponse")
        .Requires<GameStateChangeWatcher>()
        .Field("stopOnExitComplete", &PlayParticleSystemResponse::stopOnExitComplete)
        .Field("clear", &PlayParticleSystemResponse::clear);
    registry.Register<LoadSceneResponse>("LoadSceneResponse")
        .Requires<GameStateChangeWatcher>()
        .Field("sceneName", &LoadSceneResponse::sceneName)
        .Field("loadSceneMode", &LoadSceneResponse::loadSceneMode)
        .Field("setSceneAsActive", &LoadSceneResponse::setSceneAsActive);
}

} // namespace Orvane::GameStateManagement
