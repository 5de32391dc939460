#pragma once
// A service of the engine (physics, tweens, routines, audio, renderer, preferences...) that the
// frame loop calls at fixed points of the frame. The core knows modules only through this.

namespace engine {

class Engine;
class Scene;

/// A part of the engine driven by the frame loop. Each phase is called on every module in the
/// order the modules were added. Every call is made on the main thread.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    /// Frame step 1, after platform events were read: input state and UI pointer delivery.
    virtual void Input(Engine&) {}
    /// Frame step 2, a new scene's objects were built from data; creation steps have not run yet.
    virtual void SceneConstructed(Engine&, Scene&) {}
    /// Frame step 2, after the creation steps (Awake, OnEnable) of a new scene.
    virtual void SceneCreated(Engine&, Scene&) {}
    /// A scene is about to be unloaded; its objects are still alive.
    virtual void SceneUnloading(Engine&, Scene&) {}
    /// Frame step 4, once per fixed step after every component's FixedUpdate. `step` is usually 0.02 s.
    virtual void FixedStep(Engine&, float step) { (void)step; }
    /// Frame step 6, after every Update: routines, tweens, main-thread tasks.
    virtual void AfterUpdate(Engine&) {}
    /// Frame step 8: drawing (not called headless).
    virtual void Render(Engine&) {}
    /// Frame step 9, before destroyed objects are removed.
    virtual void EndOfFrame(Engine&) {}
    /// The engine is shutting down; scenes are still loaded.
    virtual void Shutdown(Engine&) {}
};

} // namespace engine
