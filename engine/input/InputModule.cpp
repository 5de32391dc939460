#include "engine/input/InputModule.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void InputModule::Input(Engine& engine) {
    std::int64_t frame = engine.time().frameCount();
    float frameTime = engine.time().unscaledDeltaTime();
    if (recorder_ && recordedFrameTime_ != frameTime) {
        recorder_->Record(frame, InputEvent::Time(frameTime));
        recordedFrameTime_ = frameTime;
    }
    Step(frame);
}

const engine::Input& InputModule::CurrentInput(Engine& engine) { return engine.GetModule<InputModule>().State(); }

std::optional<float> InputModule::ScriptedFrameTime(std::int64_t frame) const {
    // The first change after `frame`; the one before it holds.
    auto after = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                                  [](std::int64_t f, const auto& change) { return f < change.first; });
    if (after == frameTimes_.begin()) return std::nullopt;
    return std::prev(after)->second;
}

void InputModule::EndOfFrame(Engine&) {
    if (recorder_) recorder_->Flush();
}

void InputModule::Shutdown(Engine&) { StopRecording(); }

void InputModule::Step(std::int64_t frame) {
    started_ = true;
    state_.BeginFrame();
    if (recordScreen_ && recorder_) {
        // The screen the session has so far; a replay on another screen starts from it too.
        recorder_->Record(frame, InputEvent::Screen(state_.ScreenWidth(), state_.ScreenHeight()));
        recordScreen_ = false;
    }
    // Events of frames already past (a script set mid-run) are applied now rather than lost.
    while (cursor_ < script_.events.size() && script_.events[cursor_].frame <= frame)
        Receive(frame, script_.events[cursor_++].event);
    // Swapped out first: nothing queued while applying can change the list being walked. The
    // two buffers trade places every frame and keep their room, so a frame allocates nothing.
    applying_.swap(queued_);
    for (const InputEvent& e : applying_) Receive(frame, e);
    applying_.clear();
}

void InputModule::Receive(std::int64_t frame, const InputEvent& event) {
    // A recording says the screen size only when it changes. Frame lengths are recorded from the
    // frames as they ran (a replayed script's time lines included), never a second time here.
    const bool sameScreen = event.type == InputEventType::SCREEN && state_.ScreenSize() == event.screenSize;
    if (recorder_ && !sameScreen && event.type != InputEventType::TIME) recorder_->Record(frame, event);
    state_.Apply(event);
}

void InputModule::HandleSdlEvent(const SDL_Event& event) {
    translated_.clear();
    translator_.Translate(event, translated_);
    for (const InputEvent& e : translated_) Enqueue(e);
}

void InputModule::Enqueue(const InputEvent& event) {
    if (event.type == InputEventType::MOVE && !queued_.empty() &&
        queued_.back().type == InputEventType::MOVE) {
        queued_.back() = event;
        return;
    }
    queued_.push_back(event);
}

void InputModule::SetScreenSize(glm::ivec2 pixels, glm::ivec2 window) {
    translator_.SetScreenSize(pixels, window);
    // The window owner reports its size every frame; only a change is an event.
    if (reportedScreen_ == pixels) return;
    reportedScreen_ = pixels;
    // The start-up size holds from the first frame on, before the script's lines of that frame,
    // so a script's own screen line in frame 1 wins.
    if (!started_) state_.Apply(InputEvent::Screen(pixels.x, pixels.y));
    else Enqueue(InputEvent::Screen(pixels.x, pixels.y));
}

void InputModule::SetScript(InputScript script) {
    script_ = std::move(script);
    cursor_ = 0;
    frameTimes_.clear();
    for (const ScriptedEvent& e : script_.events)
        if (e.event.type == InputEventType::TIME) frameTimes_.emplace_back(e.frame, e.event.seconds);
}

void InputModule::LoadScript(const std::string& path) { SetScript(LoadInputScript(path)); }

void InputModule::StartRecording(const std::string& path) {
    recorder_ = std::make_unique<InputRecorder>(path);
    recordScreen_ = true;
    recordedFrameTime_.reset();
}

void InputModule::StopRecording() {
    if (recorder_) recorder_->Flush();
    recorder_.reset();
}

} // namespace engine
