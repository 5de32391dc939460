#pragma once
// The SwarmDemo scene's installer: the gameplay services its components are injected with.
#include "engine/inject/SceneInstaller.h"

/// Binds the main camera, the input manager, the swarm, the camera springs and the movement
/// controller found in the scene, as the gameplay scene binds them.
class SwarmDemoInstaller : public engine::SceneInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
