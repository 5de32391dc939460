#pragma once
// The input service of the frame loop. In frame step 1 it applies this frame's events to the
// input state: first the script's events for the frame, then the events the window owner handed
// over since the last frame. Headless runs hand over nothing and get input only from a script.
#include "engine/core/EngineModule.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Owns the frame's input state, the script being played and the recording being written.
class InputModule : public EngineModule {
public:
    /// Frame step 1: applies the events of the engine's current frame (see Step); a recording
    /// also gets the frame's real length when it changed.
    void Input(Engine& engine) override;
    /// Writes the frame's recorded lines out.
    void EndOfFrame(Engine& engine) override;
    /// Closes the recording.
    void Shutdown(Engine& engine) override;

    /// Starts frame `frame`: clears the per-frame state, then applies the script's events up to
    /// this frame and the queued events, in that order, recording each as received.
    void Step(std::int64_t frame);

    /// Hands over one SDL event from the window's event loop (main thread, between frames).
    void HandleSdlEvent(const SDL_Event& event);
    /// Queues an event for the next frame. A move right after a queued move replaces it: only
    /// the pointer's last position in a frame matters.
    void Enqueue(const InputEvent& event);
    /// The screen in pixels and the window in SDL's coordinates (0: same as the pixels), from the
    /// window owner. Before the first frame it is the state's size at once (a script's screen
    /// line in frame 1 overrides it); later a change reaches the state with the next frame.
    void SetScreenSize(glm::ivec2 pixels, glm::ivec2 window = {0, 0});

    /// Plays `script` from now on; its events apply in the frames they name.
    void SetScript(InputScript script);
    /// Reads and plays a script file (--input). Throws InputScriptError.
    void LoadScript(const std::string& path);
    /// True when every event of the script has been applied (also with no script).
    bool ScriptFinished() const { return cursor_ >= script_.events.size(); }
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

    engine::Input state_;
    SdlInputTranslator translator_;
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applying_; // the events being applied by Step (queued_'s twin)
    std::vector<InputEvent> translated_;
    InputScript script_;
    std::size_t cursor_ = 0;
    std::vector<std::pair<std::int64_t, float>> frameTimes_; // the script's time lines
    std::unique_ptr<InputRecorder> recorder_;
    bool recordScreen_ = false;
    bool started_ = false;                 // a frame has been stepped
    std::optional<glm::ivec2> reportedScreen_; // the window owner's last size
    std::optional<float> recordedFrameTime_;
};

} // namespace engine
