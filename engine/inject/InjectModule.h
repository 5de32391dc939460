#pragma once
// InjectModule: builds each scene's container at load and drives injection and Initialize.
#include "engine/core/EngineModule.h"
#include "engine/inject/Container.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// For every scene loaded from data: once its objects are built (before any Awake) it runs the
/// scene's installers into a new container and injects every component that declared
/// injection points; after the scene's Awake and OnEnable steps (before any Start) it calls
/// Initialize on the bound initialisable instances. A scene without installers gets no
/// container and no injection. The container goes once its scene has unloaded.
class InjectModule : public EngineModule {
public:
    /// The container of `scene`, or nullptr when it has none.
    Container* ContainerOf(const Scene& scene) const;

    void SceneConstructed(Engine& engine, Scene& scene) override;
    void SceneCreated(Engine& engine, Scene& scene) override;
    void SceneUnloading(Engine& engine, Scene& scene) override;
    void EndOfFrame(Engine& engine) override;

private:
    // Scenes are not handles: each entry is removed when its scene unloads.
    std::vector<std::pair<const Scene*, std::unique_ptr<Container>>> containers_;
    // Containers of unloaded scenes, kept until the scene's objects (whose OnDestroy may still
    // use an owned service) are gone: the end of the frame, or the module's own end.
    std::vector<std::unique_ptr<Container>> retired_;
};

} // namespace engine
