#pragma once
// LoadSceneResponse: a scene is loaded while the watcher of its object is in its state.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/data/FieldTraits.h"
#include "engine/routines/Routine.h"
#include "framework/states/responses/StateResponses.h"

#include <string>

namespace Orvane::GameStateManagement::Responses {

/// Loads `sceneName` on enter when it is not loaded and unloads it on exit when it is. Needs a
/// watcher on its object; the loading runs as a routine of this component, so the object must
/// be active when the load starts.
class LoadSceneResponse : public engine::Component, public IGameStateChangeResponse {
public:
    /// The scene to load (exact, case-sensitive); the reader checks that it exists.
    engine::SceneName sceneName;
    /// Beside the loaded scenes (Additive) or in place of them (Single).
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Additive;
    /// Make the scene the active one once it has loaded.
    bool setSceneAsActive = false;

    void Start() override;
    void OnGameStateEnter() override { LoadIfUnloaded(); }
    void OnGameStateExitStart() override {}
    void OnGameStateExit() override { UnloadIfLoaded(); }

    /// True when a loaded scene is named exactly `sceneName`.
    bool IsSceneLoaded() const;

private:
    void LoadIfUnloaded();
    void UnloadIfLoaded();
    /// Requests the load, then checks at the end of every frame until the scene reports itself
    /// loaded; it never gives up.
    engine::Routine Load();

    engine::RoutineHandle loading_;
};

} // namespace Orvane::GameStateManagement::Responses
