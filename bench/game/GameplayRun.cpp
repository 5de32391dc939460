#include "bench/game/GameplayRun.h"

#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/tween/Tweens.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace game_bench {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

GameplayRun::GameplayRun(bool window) {
    Orvane::Persistence::Persist::ResetForTests();
    GameStateManager::ResetStaticsForTests();
    Orvane::Helpers::FPSDisplay::ResetForTests();
    app::RegisterAllTypes();
    // Errors only: growing the swarm warns of each raise of the tweens' capacity.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    prefs_ = (std::filesystem::temp_directory_path() / "swarmbowl-bench-game.sqlite3").string();
    std::filesystem::remove(prefs_);
    app::Options options;
    options.headless = !window;
    options.prefsFile = prefs_;
    options.analyticsFile = prefs_ + ".analytics.jsonl";
    engine::EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    config.headless = !window;
    config.seed = 7;
    engine_ = std::make_unique<engine::Engine>(config);
    app::AddEngineModules(*engine_, options);
    input_ = &engine_->GetModule<engine::InputModule>();
}

GameplayRun::~GameplayRun() {
    engine_.reset();
    Orvane::Persistence::Persist::ResetForTests();
    GameStateManager::ResetStaticsForTests();
    std::filesystem::remove(prefs_);
}

SwarmController* GameplayRun::Swarm() { return engine_->sceneManager().FindObjectOfType<SwarmController>(); }
GamePlayController* GameplayRun::Controller() { return engine_->sceneManager().FindObjectOfType<GamePlayController>(true); }

bool GameplayRun::LoadLevel() {
    GameStateManager::forceNextInitialState() = GameState::GAME__WAITING;
    engine_->sceneManager().LoadScene("Entry");
    for (int i = 0; i < 30; ++i) {
        engine_->Step(FRAME);
        if (Controller()) {
            engine_->Step(FRAME);
            return true;
        }
    }
    return false;
}

bool GameplayRun::StartLevel() {
    glm::ivec2 screen = input_->State().ScreenSize();
    // The controller takes no touch before its start delay.
    for (int i = 0; i < 20; ++i) engine_->Step(FRAME);
    input_->Enqueue(engine::InputEvent::Press(screen.x * 0.5f, screen.y * 0.8f));
    for (int i = 0; i < 120; ++i) {
        engine_->Step(FRAME);
        if (GameStateManager::instance()->currentState()._() == GameState::GAME__PLAYING) return true;
        // A state change may wait out its hide time on the wall clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void GameplayRun::SetBalls(int balls) {
    Swarm()->SetBallsAmount(balls);
    engine::Tweens::KillAll(true);
}

void GameplayRun::Frame() {
    glm::ivec2 screen = input_->State().ScreenSize();
    input_->Enqueue(engine::InputEvent::Move(screen.x * 0.5f, screen.y * 0.8f));
    engine_->Step(FRAME);
}

} // namespace game_bench
