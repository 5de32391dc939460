#pragma once
// MainMenuSceneInstaller: what the main menu scene's container hands out.
#include "engine/inject/SceneInstaller.h"

/// Binds the camera found in the main menu scene. EngineError when there is none.
class MainMenuSceneInstaller : public engine::SceneInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
