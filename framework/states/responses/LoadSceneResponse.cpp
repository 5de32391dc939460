/*
 * Keeps one scene's loaded state in step with the watcher. Start settles the initial situation in
 * both directions, and the enter and exit notifications follow it from then on. Loading runs as a
 * coroutine whose handle marks a request in progress.
 */
#include "framework/states/responses/LoadSceneResponse.h"

#include "engine/core/Engine.h"
#include "engine/routines/Routines.h"
#include "framework/states/GameStateChangeWatcher.h"
#include "framework/states/responses/ActivateResponse.h"

namespace Orvane::GameStateManagement::Responses {

void LoadSceneResponse::Start() {
    if (WatcherOf(*this).InState()) LoadIfUnloaded();
    else UnloadIfLoaded();
}

// Goes by name alone, so a scene that something else loaded counts too and is unloaded on exit.
bool LoadSceneResponse::IsSceneLoaded() const { return engine().sceneManager().IsLoaded(sceneName); }

void LoadSceneResponse::LoadIfUnloaded() {
    // A load already requested counts: asking twice before it completes would load two copies.
    if (IsSceneLoaded() || loading_.IsRunning()) return;
    loading_ = engine::StartCoroutine(*this, Load());
}

void LoadSceneResponse::UnloadIfLoaded() {
    if (IsSceneLoaded()) engine().sceneManager().UnloadSceneAsync(sceneName);
}

engine::Routine LoadSceneResponse::Load() {
    engine::SceneManager& scenes = engine().sceneManager();
    scenes.LoadScene(sceneName, loadSceneMode);
    for (;;) {
        // The scene is not available right after the request, and it has to be found before it can
        // be made active.
        co_await engine::WaitForEndOfFrame{};
        if (engine::Scene* scene = scenes.GetSceneByName(sceneName)) {
            if (setSceneAsActive) scenes.SetActiveScene(*scene);
            co_return;
        }
    }
}

} // namespace Orvane::GameStateManagement::Responses
