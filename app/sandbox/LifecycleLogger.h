#pragma once
// Sandbox components: they log what the engine does to them, for tests and for --scene Sandbox.
#include "engine/core/GameObject.h"

#include <string>

namespace app {

/// Logs each lifecycle hook it receives as "<label> <Hook>" (Update only the first time).
class LifecycleLogger : public engine::Component {
public:
    std::string label;  // defaults to the object's name

    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

    int updates = 0;
    int fixedUpdates = 0;

private:
    void Say(const char* hook) const;
};

/// Activates `target` once `afterFrames` frames have passed since its own Start.
class ActivateAfter : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    int afterFrames = 10;

    void Update() override;

private:
    int frames_ = 0;
};

/// Destroys its own object `afterFrames` frames after Start.
class SelfDestruct : public engine::Component {
public:
    int afterFrames = 30;

    void Update() override;

private:
    int frames_ = 0;
};

/// Registers the sandbox component types.
void RegisterSandboxTypes();

} // namespace app
