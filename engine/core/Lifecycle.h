#pragma once
// The hook calls and hierarchy bookkeeping behind activation, enabling, adding and destroying.
// Internal to the engine core.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <vector>

namespace engine {

/// Engine-internal: runs hooks with error containment and keeps activation state consistent.
class Lifecycle {
public:
    /// Calls `f` (a hook of `c`); an exception is logged with the type, object and hook, and ends the call.
    template <class F> static void SafeCall(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFailure(c, hook, e.what());
        } catch (...) {
            LogFailure(c, hook, "unknown error");
        }
    }
    static void LogFailure(const Component& c, const char* hook, const char* what);

    /// Awake (once) and OnEnable (when enabled) for components of objects active in the hierarchy,
    /// sorted by execution order, then by their order in `components` (hierarchy order).
    static void RunCreationSteps(std::vector<Component*> components);
    /// Recomputes activeInHierarchy below `root`; runs creation steps and OnEnable for what became
    /// active and OnDisable for what stopped being active.
    static void RefreshActive(GameObject& root);
    /// Marks a freshly built scene's objects active and runs their creation steps, the whole scene
    /// sorted by execution order, then hierarchy order.
    static void ActivateScene(Scene& scene);
    /// OnEnable when the component's effective state turned on, OnDisable when it turned off.
    static void ApplyEnabled(Component& c);
    /// Removes an object tree now: OnDisable, then OnDestroy, then frees it.
    static void DestroyObjectNow(GameObject& root);
    /// Removes one component now.
    static void DestroyComponentNow(Component& c);
    /// Marks an object tree as destroy-requested.
    static void MarkDestroyRequested(GameObject& root);
    /// Takes `child` off its parent's list (or the scene roots).
    static void Detach(Transform& child);
    /// Appends a created component to `o` without hooks or required components (cloning).
    static void Attach(GameObject& o, std::unique_ptr<Component> c, const TypeInfo& type, bool enabled);
    /// True when the object's scene calls hooks.
    static bool IsLive(const GameObject& o);

private:
    static void CollectActivation(GameObject& o, bool parentActive, std::vector<Component*>& activated,
                                  std::vector<Component*>& deactivated);
};

} // namespace engine
