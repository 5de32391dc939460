#pragma once
// A headless world for the game flow's tests: the bus and a state manager, optional input through
// the UI event system, a preferences store of the test's own, and templates given as JSON text.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "framework/states/GameStateManager.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace flow_testing {

/// Frames of 1/16 s: exact in binary, so fade values and times compare without drift.
inline constexpr float FRAME = 0.0625f;

/// The screen's common objects: the covering fade mask "FullscreenMaskRoot" (opacity 1) and the
/// fullscreen input target, as comma-separated object JSON.
inline constexpr const char* SCREEN_OBJECTS =
    R"({"name": "FullscreenMaskRoot", "components": [{"type": "UIPanel", "alpha": 1}, {"type": "NGUIFullscreenMask"}]},
       {"name": "Target", "components": [{"type": "NGUIFullscreenInputTarget"}]})";

/// What a level template needs besides its pieces for the level loader to take it: a finish
/// across the track 100 units ahead and the giant ball's spot beyond it, as comma-separated
/// object JSON for the template's "children".
inline constexpr const char* LEVEL_FINISH =
    R"({"name": "Finish", "position": [0, 0, 100], "components": [
         {"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 1], "center": [0, 2, 0]}, {"type": "FinishTrigger"}]},
       {"name": "GiantBallSpot", "position": [0, 4, 112], "components": [{"type": "GiantBallPosition"}]})";

/// Registers every type the flow's scenes use (the gameplay ones and the flow's own); idempotent.
void RegisterFlowTestTypes();

/// One test's world. The progress store and the state manager's statics start fresh and are
/// reset again when the world goes.
class FlowWorld {
public:
    /// `dataDir` holds the scenes a test loads by name (Entry); the shipped assets by default.
    explicit FlowWorld(std::filesystem::path dataDir = SWARMBOWL_ASSETS_DIR);
    ~FlowWorld();

    engine::Engine& engine() { return ctx->engine(); }
    /// Adds the input and UI event modules, so presses reach the fullscreen input target.
    void AddInput();
    /// Adds a preferences store in a fresh file of this test's own.
    void AddPrefs();
    /// Registers a template built from JSON text; fails the test on data problems.
    void Template(const std::string& name, std::string_view json);
    /// A running scene: the bus, a manager starting in `initialState`, then `objects` (comma-separated
    /// object JSON, may be empty). Its creation steps have run.
    engine::Scene& Load(std::string_view objects, std::string_view initialState = "GAME__WAITING",
                        std::string name = "Test");
    /// The object at `path` in `scene`; fails the test when missing.
    engine::GameObject& Find(engine::Scene& scene, std::string_view path);
    void Step(int frames = 1) { ctx->Step(frames, FRAME); }
    /// A press at (x, y) of the screen in one frame, its release in the next: one tap, two frames.
    void Tap(float x = 100, float y = 100);
    /// The opacity of the "FullscreenMaskRoot" mask.
    float MaskAlpha();
    /// The current state of the live manager.
    Orvane::GameStateManagement::GameState State();

    engine::LogCapture log;

private:
    std::optional<testing_support::TestContext> ctx;
    engine::InputModule* input_ = nullptr;
    std::filesystem::path prefsFile_;
};

} // namespace flow_testing
