#pragma once
// A headless gameplay world for the swarm's tests: the bus, the effects the balls burst with,
// input, and a swarm of the shipped ball template. Extra objects come as JSON text.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/inject/Container.h"
#include "engine/inject/SceneInstaller.h"
#include "engine/input/InputModule.h"
#include "game/swarm/SwarmController.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swarm_testing {

/// An installer for test scenes that want injection: binds, when the scene has one, the first
/// Camera, CameraController, SwarmController and InputManager (also as IInputManager).
/// Registered as "SwarmTestInstaller"; a scene opts in by carrying it.
class SwarmTestInstaller : public engine::SceneInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};

/// Registers every type a gameplay scene uses and SwarmTestInstaller; idempotent.
void RegisterGameplayTypes();

/// The scene's common objects ("Mediator", "GameEasyEffects", "Swarm" with the "Ball" template),
/// then `extraObjects` (a comma-separated list of object JSON, may be empty). `extraEffects` are
/// more effect definitions for "GameEasyEffects" (comma-separated JSON, may be empty).
std::string GameplaySceneJson(std::string_view extraObjects = {}, std::string_view ballTemplate = "Ball",
                              std::string_view extraEffects = {});

/// What a world adds to the common scene: objects, effect definitions, and templates (name, JSON)
/// registered before the scene loads so that its fields can name them.
struct WorldExtras {
    std::string_view objects;
    std::string_view effects;
    std::vector<std::pair<std::string, std::string>> templates;
    std::string_view ballTemplate = "Ball";
    /// The assets folder (project settings and templates), the shipped one by default.
    std::filesystem::path dataDir = SWARMBOWL_ASSETS_DIR;
};

/// One test's world: a TestContext with input, a gameplay scene loaded and run for one frame.
class SwarmWorld {
public:
    /// `dataDir`: the assets folder (project settings and templates), the shipped one by default.
    explicit SwarmWorld(std::string_view extraObjects = {}, std::string_view ballTemplate = "Ball",
                        std::filesystem::path dataDir = SWARMBOWL_ASSETS_DIR);
    explicit SwarmWorld(const WorldExtras& extras);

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
    /// The swarm's ball `i` (fails the test when there is none).
    engine::Transform& Ball(std::size_t i);
    /// Puts `object` at the position of the object at `volumePath` and runs a frame: a trigger
    /// there sees it enter (or a pin sees it touch).
    void Enter(engine::Transform& object, std::string_view volumePath);

    testing_support::TestContext ctx;
    engine::LogCapture log;

private:
    engine::InputModule* input_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Ref<SwarmController> swarm_;
};

} // namespace swarm_testing
