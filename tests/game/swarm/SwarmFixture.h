#pragma once
// A headless gameplay world for the swarm's tests: the bus, the effects the balls burst with,
// input, and a swarm of the shipped ball template. Extra objects come as JSON text.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "game/swarm/SwarmController.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace swarm_testing {

/// Registers every type a gameplay scene uses; idempotent.
void RegisterGameplayTypes();

/// The scene's common objects ("Mediator", "GameEasyEffects", "Swarm" with the "Ball" template),
/// then `extraObjects` (a comma-separated list of object JSON, may be empty).
std::string GameplaySceneJson(std::string_view extraObjects = {}, std::string_view ballTemplate = "Ball");

/// One test's world: a TestContext with input, a gameplay scene loaded and run for one frame.
class SwarmWorld {
public:
    explicit SwarmWorld(std::string_view extraObjects = {}, std::string_view ballTemplate = "Ball");

    engine::Engine& engine() { return ctx.engine(); }
    engine::Scene& scene() { return *scene_; }
    SwarmController& swarm() { return *swarm_.Get(); }
    engine::InputModule& input() { return *input_; }
    /// The object at `path` in the scene (fails the test when missing).
    engine::GameObject& Find(std::string_view path);
    /// Runs `frames` frames of `frameTime` (default 1/50 s: exactly one physics step per frame).
    void Step(int frames = 1, float frameTime = 0.02f) { ctx.Step(frames, frameTime); }
    /// Places every ball at the given x, keeping z and y.
    void PlaceBallsAtX(const std::vector<float>& xs);

    testing_support::TestContext ctx;
    engine::LogCapture log;

private:
    engine::InputModule* input_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Ref<SwarmController> swarm_;
};

} // namespace swarm_testing
