/*
 * Runs the whole game inside a test: it builds an engine with the app's modules, steps it by a
 * fixed frame time, feeds it touches and reads its state back. Lookups go to the live engine, so
 * they need a session that has not been closed. Process-wide state is reset at both ends of a
 * session, so one session does not inherit it from another. Pictures of a headless run come from a
 * second render module that the frame loop does not know.
 */
#include "tests/testkit/GameSession.h"

#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UILayout.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"

#include <chrono>
#include <stdexcept>

namespace testkit {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

namespace {

// These classes keep static state that outlives an engine. It is cleared before the constructor
// builds one and again after the destructor has closed it.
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
    // Must come before the modules are added, as they are given these two paths. With keepPrefs a
    // session starts from what an earlier one saved.
    if (!options.keepPrefs) RemovePrefs();
    run.recordFile = options.recordInput;
    // Only the width decides; without one the default size of app::Options stands, and the
    // pictures' window below takes its size from the same place.
    if (options.windowSize.x > 0) {
        run.width = options.windowSize.x;
        run.height = options.windowSize.y;
        // A run that takes screenshots: the window keeps the size asked for, whatever the display.
        if (options.window) run.screenshot = prefs + ".unused.png";
    }
    engine::EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    config.headless = !options.window;
    config.seed = options.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    app::AddEngineModules(*engine_, run);
    // Borrowed from the engine, which owns the module; Close clears the pointer before it destroys
    // the engine.
    input_ = &engine_->GetModule<engine::InputModule>();
    if (options.pictures && !options.window) {
        engine::WindowOptions shots;
        shots.title = "Swarm Bowl test pictures";
        shots.width = run.width;
        shots.height = run.height;
        shots.resizable = false;
        shots.vsync = false;
        // Not one of the engine's modules: the frame loop never calls it, only Screenshot does.
        pictures_ = engine::RenderModule::Create(false, shots);
        pictures_->AddOverlayDrawer([](engine::Engine& e, engine::Overlay2D& overlay) { engine::DrawUI(e, overlay); });
    }
}

GameSession::~GameSession() {
    // The engine goes first, so that nothing it does while shutting down can leave statics or
    // files behind after the cleanup. Calling Close earlier in a test is fine, since a second call
    // finds only null pointers.
    Close();
    ResetStatics();
    if (options_.removePrefsAtEnd) RemovePrefs();
}

std::string GameSession::AnalyticsFile() const { return options_.prefs.string() + ".analytics.jsonl"; }

void GameSession::RemovePrefs() const {
    // Removing a file that does not exist is no error, so a first run needs no check.
    std::filesystem::remove(options_.prefs);
    std::filesystem::remove(AnalyticsFile());
}

void GameSession::Load(const std::string& scene) { engine_->sceneManager().LoadScene(scene); }

void GameSession::Close() {
    input_ = nullptr;
    engine_.reset();
    pictures_.reset();
}

engine::GameObject* GameSession::Find(std::string_view path) const {
    engine::SceneManager& scenes = engine_->sceneManager();
    // Scenes are searched in the manager's order, and the first match wins when two of them hold
    // the same path.
    for (int i = 0; i < scenes.sceneCount(); ++i)
        if (engine::GameObject* o = scenes.GetSceneAt(i).FindByPath(path)) return o;
    return nullptr;
}

engine::Rect GameSession::ScreenRect(std::string_view path) const {
    const engine::GameObject* o = Find(path);
    // Throwing ends the test with the path in its message, where a null object would crash the
    // program.
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return engine::UILayout::ScreenRectOf(*o);
}

engine::Vector2 GameSession::ScreenPoint(const engine::Vector3& world) const {
    const engine::Camera* camera = engine::Camera::Main(*engine_);
    if (!camera) throw std::runtime_error("no main camera");
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void GameSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(options_.frameTime);
}

bool GameSession::RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each) {
    // The condition is tested before each frame and once more after the last, so one that the
    // final frame fulfils still counts. With a limit of 3 that is up to 4 tests around 3 frames;
    // with 0 it is a single test and no frame.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (each) each();
        Step();
    }
    return done();
}

void GameSession::Tap(float fx, float fy) {
    // A press and its release in one frame would lose the press; the release comes a frame later.
    input_->Enqueue(engine::InputEvent::Press(Screen().x * fx, Screen().y * fy));
    Step();
    input_->Enqueue(engine::InputEvent::Release());
    // Lets the game handle the release, so a tap costs two frames in all. The position is a share
    // of the screen: 0.5 of a width of 1080 is x 540.
    Step();
}

glm::ivec2 GameSession::Screen() const { return input_->State().ScreenSize(); }

GameState GameSession::State() const {
    GameStateManager* manager = GameStateManager::instance();
    // ENTRY also stands for having no manager yet, as before the first scene is loaded.
    return manager ? manager->currentState()._() : GameState::ENTRY;
}

GamePlayController* GameSession::Controller() const {
    return engine_->sceneManager().FindObjectOfType<GamePlayController>(true);
}

SwarmController* GameSession::Swarm() const { return engine_->sceneManager().FindObjectOfType<SwarmController>(); }

float GameSession::ShootDir() const {
    auto& values = Orvane::Helpers::FPSDisplay::customValues();
    auto it = values.find("SHOOT DIR");
    // The game publishes this value as text for its on-screen display; -1 means that no such entry
    // has been set since the last reset.
    return it == values.end() ? -1 : std::stof(it->second.value);
}

engine::RenderModule* GameSession::PictureModule() const {
    if (pictures_) return pictures_.get();
    auto& own = engine_->GetModule<engine::RenderModule>();
    // A headless engine's own render module has no window to take a picture from, so the answer is
    // null and Screenshot returns false.
    return own.window() ? &own : nullptr;
}

bool GameSession::Screenshot(const std::string& path) {
    engine::RenderModule* module = PictureModule();
    if (!module) return false;
    // The game laid its interface out for the headless screen: a picture of another size would
    // put every element somewhere else.
    if (module->ScreenSize() != engine_->GetModule<engine::RenderModule>().ScreenSize())
        throw std::runtime_error("the pictures' window did not get the size of the headless screen");
    module->WriteScreenshot(*engine_, path);
    return true;
}

std::vector<std::string> GameSession::DrawnTexts() {
    // The interface is drawn into a local list of commands rather than onto a screen, so this
    // works in a headless session without pictures too. The texts come back in drawing order.
    engine::Overlay2D overlay;
    engine::DrawUI(*engine_, overlay);
    std::vector<std::string> texts;
    for (const engine::OverlayCommand& c : overlay.Commands())
        if (c.kind == engine::OverlayCommand::Kind::Text) texts.push_back(c.text);
    return texts;
}

} // namespace testkit
