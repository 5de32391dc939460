#pragma once
// EntrySceneInstaller: what the entry scene's container hands out.
#include "engine/inject/SceneInstaller.h"

/// Binds the message bus found in the entry scene. EngineError when there is none.
class EntrySceneInstaller : public engine::SceneInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};
