#pragma once
// The world of the transition, mask and button tests: a headless engine at frames of 1/16 s
// (exact in binary, so times and tween values compare without drift), the bus, a state manager
// without hide times, and the toolkit's types registered.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "framework/gui/GUITypes.h"
#include "framework/states/GameStateManager.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace gui_test {

inline constexpr float FRAME = 0.0625f;

class GuiTest : public ::testing::Test {
protected:
    GuiTest() {
        Orvane::GUI::RegisterGUITypes();
        Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
    }
    ~GuiTest() override { Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests(); }

    /// A scene with the bus and a manager starting in `initial`, then `objects` (JSON objects,
    /// comma-separated); its creation steps have run.
    engine::Scene& Load(const std::string& objects, const std::string& initial = "GAME__WAITING") {
        return ctx.LoadText(R"({"objects": [{"name": "Mediator", "components": [{"type": "Mediator"}]},
            {"name": "Manager", "components": [{"type": "GameStateManager", "initialState": ")" +
                            initial + "\"}]}" + (objects.empty() ? "" : ", " + objects) + "]}");
    }
    void Step(int frames = 1) { ctx.Step(frames, FRAME); }

    Orvane::GameStateManagement::GameStateManager& Manager() {
        return *Orvane::GameStateManagement::GameStateManager::instance();
    }

    testing_support::TestContext ctx;
    engine::LogCapture log;
};

} // namespace gui_test
