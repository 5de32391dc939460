#pragma once
// A headless engine with the tween module, a clean tween library and a capture of the log.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Tweens::Reset();
        // Every test engine advances tweens already (tests/support/TestContext).
    }

    /// A new object at the root of the test scene.
    GameObject& Make(const char* name = "Thing") { return ctx.scene().CreateObject(name); }
    /// Runs `frames` frames of `dt` real seconds.
    void Step(int frames = 1, float dt = 0.25f) { ctx.Step(frames, dt); }

    LogCapture log;
    testing_support::TestContext ctx;
};

} // namespace engine::testing
