#pragma once
// The whole game as its executable wires it (the shipped data, every engine module of a run),
// driven frame by frame from code: what the game-level tests and the benchmarks play through.
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/render/Overlay2D.h"
#include "framework/states/GameState.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GamePlayController;
class SwarmController;

namespace engine {
class RenderModule;
} // namespace engine

namespace testkit {

/// How a session is set up.
struct SessionOptions {
    /// The progress store; its analytics events go to the same path with ".analytics.jsonl".
    std::filesystem::path prefs = {};
    /// Start from what the last run left in `prefs` and its events instead of removing both first.
    bool keepPrefs = false;
    /// Remove `prefs` and its events when the session ends: a run that leaves nothing behind.
    bool removePrefsAtEnd = false;
    /// An offscreen-capable window instead of a headless run: every frame is drawn.
    bool window = false;
    /// A headless run that still takes screenshots: the real renderer, in an offscreen window of
    /// its own, draws a frame only when Screenshot asks for one. The picture is the frame a window
    /// would show; the frames between pictures cost what headless frames cost.
    bool pictures = false;
    /// The window's size (or the pictures' and the headless screen's); {0, 0} keeps the game's
    /// default size, a window's fitted to the display.
    glm::ivec2 windowSize{0, 0};
    /// Records the session's input there (as --record does); none when empty.
    std::string recordInput = {};
    std::uint64_t seed = 7;
    /// Seconds of one Step.
    float frameTime = 1.0f / 60;
};

/// A path in the build folder, where tests leave the files a person may want to look at.
std::string BuildPath(const std::string& name);

/// One run of the game. The statics that outlive an engine (progress, the state manager, the
/// FPS display's values) start fresh and are reset again when the session ends.
class GameSession {
public:
    /// The engine with every module of a run of the game; no scene is loaded yet.
    explicit GameSession(const SessionOptions& options);
    /// Ends the engine, resets the statics and, when asked, removes the store.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The running engine (not after Close).
    engine::Engine& engine() { return *engine_; }
    /// Where presses, moves and releases go (not after Close).
    engine::InputModule& input() { return *input_; }
    /// What the session was set up with.
    const SessionOptions& options() const { return options_; }
    /// Loads the named scene as the only one (the first frame has not run yet).
    void Load(const std::string& scene);
    /// Ends the engine now, as closing the window does; only the destructor may follow.
    void Close();

    /// The object at `path` ("FeelHud/Pause/Menu") in the first loaded scene that has it, or null.
    engine::GameObject* Find(std::string_view path) const;
    /// Where the interface element at `path` is on the screen, in pixels (y down); throws
    /// std::runtime_error when there is no such object.
    engine::Rect ScreenRect(std::string_view path) const;
    /// Where `world` appears on the screen through the main camera, in pixels (y down); throws
    /// std::runtime_error without a main camera.
    engine::Vector2 ScreenPoint(const engine::Vector3& world) const;

    /// Runs `frames` frames of the session's frame time.
    void Step(int frames = 1);
    /// Frames until `done` (true) or `limit` frames (false), calling `each` before every frame.
    bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {});
    /// A press at (fx, fy) of the screen's size and its release a frame later (two frames).
    void Tap(float fx = 0.5f, float fy = 0.45f);

    /// The screen's size in pixels as the input sees it.
    glm::ivec2 Screen() const;
    /// The live state manager's state; ENTRY while there is none.
    Orvane::GameStateManagement::GameState State() const;
    /// The gameplay controller of the loaded scenes (inactive ones too), or null.
    GamePlayController* Controller() const;
    /// The swarm of the loaded scenes, or null.
    SwarmController* Swarm() const;
    /// The finish's aim as the FPS display shows it, 0..1, or -1 before it aims.
    float ShootDir() const;
    /// In a window or with pictures, draws the current frame and writes it as a PNG at `path`;
    /// otherwise writes nothing and says false.
    bool Screenshot(const std::string& path);
    /// Every text the interface draws in the current frame, in drawing order (what the last
    /// screenshot drew, when no frame has run since).
    std::vector<std::string> DrawnTexts();

    /// Where the session's analytics events go: beside the progress store.
    std::string AnalyticsFile() const;

private:
    void RemovePrefs() const;
    /// The module that draws screenshots: the engine's own in a window, else the pictures' one.
    engine::RenderModule* PictureModule() const;

    SessionOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    /// With `pictures`: the renderer and window outside the engine that only screenshots use.
    std::unique_ptr<engine::RenderModule> pictures_;
    engine::InputModule* input_ = nullptr;
};

} // namespace testkit
