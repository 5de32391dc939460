#pragma once
// GameplaySceneInstaller: what the gameplay scene's container hands out.
#include "engine/core/Ref.h"
#include "engine/inject/SceneInstaller.h"
#include "game/flow/GameSettings.h"
#include "game/flow/TemplateOf.h"

namespace engine {
class Camera;
}

/// Binds, in this order: the settings, the gameplay controller (and its interfaces), the camera,
/// the camera springs, the input manager, the effects, the sounds, the level manager, the swarm,
/// the swarm movement, the follow camera, culling and pin statistics. Every binding but the
/// settings and the camera is the single component found in the scene, inactive objects included.
class GameplaySceneInstaller : public engine::SceneInstaller {
public:
    /// The gameplay camera, handed to every consumer of a camera (scene data).
    engine::Ref<engine::Camera> gameCamera;
    /// The settings asset bound in the scene (scene data).
    TemplateOf<GameSettings> gameSettings;
    /// Declared alternative settings; nothing uses it.
    TemplateOf<GameSettings> editorGameSettings;

    /// EngineError when a field is unset or the scene lacks one of the bound components.
    void InstallBindings(engine::Container& container) override;
};
