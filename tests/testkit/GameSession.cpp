#include "tests/testkit/GameSession.h"

#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/render/RenderModule.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"

#include <stb/stb_image.h>

#include <chrono>

namespace testkit {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

namespace {

void ResetStatics() {
    Orvane::Persistence::Persist::ResetForTests();
    GameStateManager::ResetStaticsForTests();
    Orvane::Helpers::FPSDisplay::ResetForTests();
}

} // namespace

std::string BuildPath(const std::string& name) { return std::string(SWARMBOWL_BINARY_DIR) + "/" + name; }

GameSession::GameSession(const SessionOptions& options) : options_(options) {
    ResetStatics();
    app::RegisterAllTypes();
    const std::string prefs = options.prefs.string();
    app::Options run;
    run.headless = !options.window;
    run.prefsFile = prefs;
    run.analyticsFile = AnalyticsFile();
    if (!options.keepPrefs) RemovePrefs();
    run.recordFile = options.recordInput;
    if (options.window && options.windowSize.x > 0) {
        run.width = options.windowSize.x;
        run.height = options.windowSize.y;
        // A run that takes screenshots: the window keeps the size asked for, whatever the display.
        run.screenshot = prefs + ".unused.png";
    }
    engine::EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    config.headless = !options.window;
    config.seed = options.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    app::AddEngineModules(*engine_, run);
    input_ = &engine_->GetModule<engine::InputModule>();
}

GameSession::~GameSession() {
    Close();
    ResetStatics();
    if (options_.removePrefsAtEnd) RemovePrefs();
}

std::string GameSession::AnalyticsFile() const { return options_.prefs.string() + ".analytics.jsonl"; }

void GameSession::RemovePrefs() const {
    std::filesystem::remove(options_.prefs);
    std::filesystem::remove(AnalyticsFile());
}

void GameSession::Load(const std::string& scene) { engine_->sceneManager().LoadScene(scene); }

void GameSession::Close() {
    input_ = nullptr;
    engine_.reset();
}

void GameSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(options_.frameTime);
}

bool GameSession::RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (each) each();
        Step();
    }
    return done();
}

bool GameSession::WaitFor(const std::function<bool()>& done, int limit) {
    return RunUntil(done, limit);
}

void GameSession::Tap(float fx, float fy) {
    // A press and its release in one frame would lose the press; the release comes a frame later.
    input_->Enqueue(engine::InputEvent::Press(Screen().x * fx, Screen().y * fy));
    Step();
    input_->Enqueue(engine::InputEvent::Release());
    Step();
}

glm::ivec2 GameSession::Screen() const { return input_->State().ScreenSize(); }

GameState GameSession::State() const {
    GameStateManager* manager = GameStateManager::instance();
    return manager ? manager->currentState()._() : GameState::ENTRY;
}

GamePlayController* GameSession::Controller() const {
    return engine_->sceneManager().FindObjectOfType<GamePlayController>(true);
}

SwarmController* GameSession::Swarm() const { return engine_->sceneManager().FindObjectOfType<SwarmController>(); }

float GameSession::ShootDir() const {
    auto& values = Orvane::Helpers::FPSDisplay::customValues();
    auto it = values.find("SHOOT DIR");
    return it == values.end() ? -1 : std::stof(it->second.value);
}

bool GameSession::Screenshot(const std::string& path) {
    if (!engine_->GetModule<engine::RenderModule>().window()) return false;
    engine::TakeScreenshot(*engine_, path);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    stbi_image_free(px);
    return px != nullptr;
}

} // namespace testkit
