#pragma once
// The test context of the state tests: a headless engine with routines, the bus and state
// types registered, the manager's statics reset, a journal of responses and of the manager's
// events, and stepping helpers for the real-time hide waits.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "engine/routines/RoutinesModule.h"
#include "framework/messaging/MessagingTypes.h"
#include "framework/states/GameStateChangeWatcher.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/StatesTypes.h"
#include "framework/states/responses/StateResponses.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace states_test {

using namespace Orvane::GameStateManagement;
using namespace Orvane::GameStateManagement::Responses;
using Lines = std::vector<std::string>;

/// What the responses of the running test did, in order.
inline Lines& Journal() {
    static Lines lines;
    return lines;
}

/// A response of every kind: "<label> enter", "<label> exit start", "<label> exit" into the
/// journal; updates are counted.
struct Recorder : engine::Component,
                  IGameStateChangeResponse,
                  IGameStateUpdateResponse,
                  IGameStateFixedUpdateResponse {
    std::string label;
    int updates = 0;
    int fixedUpdates = 0;
    bool inStateAtStart = false;
    int entered = 0;
    bool awokenAtFirstEnter = false;

    void Start() override {
        if (auto* w = GetComponent<GameStateChangeWatcher>()) inStateAtStart = w->InState();
    }
    void OnGameStateEnter() override {
        Journal().push_back(label + " enter");
        if (!entered++) awokenAtFirstEnter = awoken();
    }
    void OnGameStateExitStart() override { Journal().push_back(label + " exit start"); }
    void OnGameStateExit() override { Journal().push_back(label + " exit"); }
    void OnGameStateUpdate() override { ++updates; }
    void OnGameStateFixedUpdate() override { ++fixedUpdates; }
};

/// An object named `name` with a watcher of `states` (a JSON list) and a Recorder labelled `name`,
/// then the components `more` (JSON, comma-separated).
inline std::string Watched(const std::string& name, const std::string& states, const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "GameStateChangeWatcher", "states": )" + states +
           R"(}, {"type": "Recorder", "label": ")" + name + "\"}" + (more.empty() ? "" : ", " + more) + "]}";
}

class StatesTest : public ::testing::Test {
protected:
    StatesTest() : StatesTest(SWARMBOWL_ASSETS_DIR) {}
    /// With scenes and project settings from `dataDir`.
    explicit StatesTest(std::filesystem::path dataDir) : ctx(std::move(dataDir)) {
        Orvane::RegisterMessagingTypes();
        RegisterStatesTypes();
        engine::TypeRegistry::Instance().Register<Recorder>("Recorder").Field("label", &Recorder::label);
        GameStateManager::ResetStaticsForTests();
        Journal().clear();
        ctx.engine().AddModule(std::make_unique<engine::RoutinesModule>());
    }
    ~StatesTest() override { GameStateManager::ResetStaticsForTests(); }

    /// A scene with the bus, a manager starting in `initial` with `configs` (a JSON list), and
    /// `objects` (JSON objects, comma-separated) after them.
    engine::Scene& Load(const std::string& initial, const std::string& configs, const std::string& objects = "",
                        const std::string& name = "Test") {
        std::string json = R"({"objects": [{"name": "Mediator", "components": [{"type": "Mediator"}]},
            {"name": "Manager", "components": [{"type": "GameStateManager", "initialState": ")" +
                           initial + R"(", "stateConfigs": )" + configs + "}]}" +
                           (objects.empty() ? "" : ", " + objects) + "]}";
        return ctx.LoadText(json, name);
    }

    GameStateManager& Manager() { return *GameStateManager::instance(); }
    GameState Current() { return Manager().currentState()._(); }

    /// Records the manager's lifetime events and its state changes into `events`.
    void RecordEvents() {
        GameStateManager& m = Manager();
        auto record = [this](const char* kind) {
            return [this, kind](GameState a, GameState b) {
                events.push_back(std::string(kind) + "(" + GameStateName(a) + "," + GameStateName(b) + ")");
            };
        };
        m.onExitStart += record("exitStart");
        m.onExit += record("exit");
        m.onEnter += record("enter");
        m.currentState().changed += record("changed");
    }

    /// Steps frames until `done` holds or `timeout` of the engine's real-time clock has passed.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
        const double end = Now() + std::chrono::duration<double>(timeout).count();
        while (!done()) {
            if (Now() > end) return false;
            ctx.Step();
        }
        return true;
    }
    /// Steps frames for `duration` of the engine's real-time clock.
    void StepFor(std::chrono::milliseconds duration) {
        StepUntil([] { return false; }, duration);
    }
    /// The engine's real-time clock, which the hide times are counted on.
    double Now() { return ctx.engine().time().realtimeSinceStartup(); }

    testing_support::TestContext ctx;
    Lines events;
};

} // namespace states_test
