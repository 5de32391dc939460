#pragma once
// The input service of the frame loop. In frame step 1 it applies this frame's events to the
// input state: first the events held over from the frame before, then the script's events for the
// frame, then the events the window owner handed over since the last frame. Headless runs hand
// over nothing and get input only from a script.
//
// A release that comes in the frame of its press is held over to the next frame, and whatever
// came after it waits behind it in order: the press frame then sees the pointer pressed and still
// held, the next frame sees it let go. A quick tap (a click, a touch shorter than a frame, or a
// tap during a long frame) would otherwise leave one frame with both edges and the pointer
// already up, and what asks "pressed this frame and still held?" would miss it.
#include "engine/core/EngineModule.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// What a script's wait lines of one kind ("scene", "state") check.
struct ScriptWaitKind {
    /// Nothing when `name` can be waited for; otherwise what a name must be, for the message
    /// that refuses the script ("a game state: MAIN_MENU, ...").
    std::function<std::optional<std::string>(std::string_view name)> refuse;
    /// True when the game is where `name` says, as the frame before left it.
    std::function<bool(Engine& engine, std::string_view name)> met;
    /// Where the game is instead, for the message of a wait that took too long ("the game is in
    /// MAIN_MENU").
    std::function<std::string(Engine& engine)> now;
};

/// Owns the frame's input state, the script being played and the recording being written.
class InputModule : public EngineModule {
public:
    /// Knows the wait kind "scene" (a loaded scene of that name).
    InputModule();

    /// Frame step 1: applies the events of the engine's current frame (see Step); a recording
    /// also gets the frame's real length when it changed.
    void Input(Engine& engine) override;
    /// Writes the frame's recorded lines out.
    void EndOfFrame(Engine& engine) override;
    /// Closes the recording.
    void Shutdown(Engine& engine) override;

    /// Starts frame `frame`: clears the per-frame state, then applies the events held over from
    /// the frame before, the script's events up to this frame and the queued events, in that
    /// order, recording each in the frame it is applied. The script's waits ask `engine` (without
    /// one, a wait is not met).
    void Step(std::int64_t frame, Engine* engine = nullptr);

    /// Hands over one SDL event from the window's event loop (main thread, between frames).
    void HandleSdlEvent(const SDL_Event& event);
    /// Queues an event for the next frame. A move right after a queued move replaces it: only
    /// the pointer's last position in a frame matters.
    void Enqueue(const InputEvent& event);
    /// The screen in pixels and the window in SDL's coordinates (0: same as the pixels), from the
    /// window owner. Before the first frame it is the state's size at once (a script's screen
    /// line in frame 1 overrides it); later a change reaches the state with the next frame.
    void SetScreenSize(glm::ivec2 pixels, glm::ivec2 window = {0, 0});

    /// Adds a kind of wait for scripts (before the script that uses it is set); replaces one of
    /// the same name.
    void AddWaitKind(std::string kind, ScriptWaitKind checks);
    /// Plays `script` from now on; its events apply in the frames they name. InputScriptError
    /// for a wait of an unknown kind or name.
    void SetScript(InputScript script);
    /// Reads and plays a script file (--input). Throws InputScriptError.
    void LoadScript(const std::string& path);
    /// True when every event of the script has been applied, a release held over included (also
    /// with no script).
    bool ScriptFinished() const { return cursor_ >= script_.events.size() && heldOver_.empty(); }
    /// Why the script stopped before its end ("FILE:LINE: waited 3600 frames for state X; the game
    /// is in Y"), or empty. The rest of the script is dropped.
    const std::string& ScriptFailure() const { return scriptFailure_; }
    /// The real length the script gives frame `frame` (its last time line at or before that
    /// frame), or nothing. The main loop steps the engine by it, so a replay's clock matches.
    std::optional<float> ScriptedFrameTime(std::int64_t frame) const;

    /// Records every event the state receives from now on into `path` (--record). The current
    /// screen size is recorded first, so a replay sees the same screen. Throws EngineError.
    void StartRecording(const std::string& path);
    /// Flushes and closes the recording, if any.
    void StopRecording();

    /// The input state of the current frame.
    const engine::Input& State() const { return state_; }
    /// The input state of `engine`'s input module; InvalidOperation when it has none.
    static const engine::Input& CurrentInput(Engine& engine);

private:
    void Receive(std::int64_t frame, const InputEvent& event);
    void Apply(std::int64_t frame, const InputEvent& event);
    void PlayScript(std::int64_t frame, Engine* engine);
    void CheckWaits() const;

    engine::Input state_;
    SdlInputTranslator translator_;
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applying_; // the events being applied by Step (queued_'s twin)
    std::vector<InputEvent> heldOver_, applyingHeld_; // events waiting for the next frame, and their twin
    bool pressedThisFrame_ = false;
    bool holdingOver_ = false;         // a release was held over this frame: what follows waits too
    std::vector<InputEvent> translated_;
    InputScript script_;
    std::size_t cursor_ = 0;
    std::int64_t scriptOffset_ = 0;        // engine frame minus script frame: grows while the script waits
    std::int64_t waitedFrames_ = 0;        // frames the current wait has held the script
    std::string scriptFailure_;
    std::map<std::string, ScriptWaitKind, std::less<>> waitKinds_;
    std::vector<std::pair<std::int64_t, float>> frameTimes_; // the script's time lines
    std::unique_ptr<InputRecorder> recorder_;
    bool recordScreen_ = false;
    bool started_ = false;                 // a frame has been stepped
    std::optional<glm::ivec2> reportedScreen_; // the window owner's last size
    std::optional<float> recordedFrameTime_;
};

} // namespace engine
