#pragma once
// SceneInstaller: the component base of a scene's dependency-injection installers, and
// IInitializable, the interface of services that want a call once injection is done.
#include "engine/core/Component.h"

namespace engine {

class Container;

/// A component that tells its scene's container what to hand out. Every installer in a scene
/// (inactive objects included, hierarchy order) runs once, when the scene's objects have been
/// built from data and before any Awake. A failure in one is logged and ends that installer.
class SceneInstaller : public Component {
public:
    /// Adds this installer's bindings to `container`, in the order consumers will see them.
    virtual void InstallBindings(Container& container) = 0;
};

/// A bound service the container calls once after injecting the scene: after every Awake and
/// OnEnable of the scene, before any Start. Called in binding order, once per instance.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    /// The service's set-up, with every injected collaborator in place.
    virtual void Initialize() = 0;
};

} // namespace engine
