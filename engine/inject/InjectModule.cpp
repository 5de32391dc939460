/*
 * Creates a container for each scene that has installers and takes it through the scene's life.
 * SceneConstructed binds and injects, SceneCreated then initializes what was bound, and
 * SceneUnloading retires the container until EndOfFrame frees it. A scene without installers gets
 * no container, so ContainerOf returns nullptr for it.
 */
#include "engine/inject/InjectModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

Container* InjectModule::ContainerOf(const Scene& scene) const {
    for (const auto& [s, container] : containers_)
        if (s == &scene) return container.get();
    return nullptr;
}

void InjectModule::SceneConstructed(Engine&, Scene& scene) {
    std::vector<Ref<SceneInstaller>> installers;
    scene.Visit(true, [&](const GameObject& o) {
        for (SceneInstaller* installer : o.GetComponents<SceneInstaller>()) installers.emplace_back(installer);
        return true;
    });
    if (installers.empty()) return;
    auto container = std::make_unique<Container>(scene);
    // Every installer runs before the injection below, so a component can receive what any of them
    // bound. The handles allow for an installer destroyed by an earlier one.
    for (auto& ref : installers)
        if (SceneInstaller* installer = ref.Get())
            Lifecycle::SafeCall(*installer, "InstallBindings", [&] { installer->InstallBindings(*container); });
    container->InjectScene();
    containers_.emplace_back(&scene, std::move(container));
}

void InjectModule::SceneCreated(Engine&, Scene& scene) {
    if (Container* container = ContainerOf(scene)) container->InitializeAll();
}

void InjectModule::SceneUnloading(Engine&, Scene& scene) {
    for (auto it = containers_.begin(); it != containers_.end();) {
        if (it->first == &scene) {
            // ContainerOf stops finding the container at once, but the services it owns live on
            // until the frame ends.
            retired_.push_back(std::move(it->second));
            it = containers_.erase(it);
        } else {
            ++it;
        }
    }
}

void InjectModule::EndOfFrame(Engine&) { retired_.clear(); }

} // namespace engine
