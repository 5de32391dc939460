#pragma once
// A clean tween library for every test, stepped at a fixed frame time of 0.25 s (exact in
// binary, so values at known times compare without drift).
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace engine::testing {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.25f;

    void SetUp() override { Tweens::Reset(); }
    void TearDown() override { Tweens::Reset(); }

    /// Runs `frames` tween phases with the same scaled and unscaled frame time.
    static void Run(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) Tweens::Update(dt, dt);
    }
    /// Runs frames of a paused game: no game time passes, real time does.
    static void RunPaused(int frames = 1, float realDt = FRAME) {
        for (int i = 0; i < frames; ++i) Tweens::Update(0, realDt);
    }

    LogCapture log;
};

} // namespace engine::testing
