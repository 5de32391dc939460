#include "engine/input/InputModule.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace engine {

InputModule::InputModule() {
    AddWaitKind("scene", {
        [](std::string_view name) -> std::optional<std::string> {
            const std::string expected = "a scene of the data folder's scenes/";
            if (!SceneManager::IsValidSceneName(name)) return expected;
            const Engine* engine = Engine::TryCurrent();
            if (engine && !std::filesystem::is_regular_file(engine->config().dataDir / "scenes" / (std::string(name) + ".json")))
                return expected;
            return std::nullopt;
        },
        [](Engine& engine, std::string_view name) { return engine.sceneManager().IsLoaded(name); },
        [](Engine& engine) {
            std::string loaded;
            for (int i = 0; i < engine.sceneManager().sceneCount(); ++i)
                loaded += (loaded.empty() ? "" : ", ") + engine.sceneManager().GetSceneAt(i).name();
            return loaded.empty() ? std::string("no scene is loaded") : "the loaded scenes are " + loaded;
        },
    });
}

void InputModule::Input(Engine& engine) {
    std::int64_t frame = engine.time().frameCount();
    float frameTime = engine.time().unscaledDeltaTime();
    if (recorder_ && recordedFrameTime_ != frameTime) {
        recorder_->Record(frame, InputEvent::Time(frameTime));
        recordedFrameTime_ = frameTime;
    }
    Step(frame, &engine);
}

const engine::Input& InputModule::CurrentInput(Engine& engine) { return engine.GetModule<InputModule>().State(); }

std::optional<float> InputModule::ScriptedFrameTime(std::int64_t frame) const {
    // Time lines are in the script's frames, which stand still while it waits.
    frame -= scriptOffset_;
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

void InputModule::Step(std::int64_t frame, Engine* engine) {
    started_ = true;
    state_.BeginFrame();
    if (recordScreen_ && recorder_) {
        // The screen the session has so far; a replay on another screen starts from it too.
        recorder_->Record(frame, InputEvent::Screen(state_.ScreenWidth(), state_.ScreenHeight()));
        recordScreen_ = false;
    }
    pressedThisFrame_ = false;
    holdingOver_ = false;
    applyingHeld_.swap(heldOver_);
    for (const InputEvent& e : applyingHeld_) Apply(frame, e);
    applyingHeld_.clear();
    PlayScript(frame, engine);
    // Swapped out first: nothing queued while applying can change the list being walked. The
    // two buffers trade places every frame and keep their room, so a frame allocates nothing.
    applying_.swap(queued_);
    for (const InputEvent& e : applying_) Apply(frame, e);
    applying_.clear();
}

void InputModule::Apply(std::int64_t frame, const InputEvent& event) {
    if (holdingOver_ || (event.type == InputEventType::RELEASE && pressedThisFrame_)) {
        holdingOver_ = true;
        heldOver_.push_back(event);
        return;
    }
    if (event.type == InputEventType::PRESS) pressedThisFrame_ = true;
    Receive(frame, event);
}

void InputModule::Receive(std::int64_t frame, const InputEvent& event) {
    // A recording says the screen size only when it changes. Frame lengths are recorded from the
    // frames as they ran (a replayed script's time lines included), never a second time here.
    const bool sameScreen = event.type == InputEventType::SCREEN && state_.ScreenSize() == event.screenSize;
    if (recorder_ && !sameScreen && event.type != InputEventType::TIME) recorder_->Record(frame, event);
    state_.Apply(event);
}

void InputModule::PlayScript(std::int64_t frame, Engine* engine) {
    // Events of frames already past (a script set mid-run) are applied now rather than lost.
    while (cursor_ < script_.events.size() && script_.events[cursor_].frame + scriptOffset_ <= frame) {
        const ScriptedEvent& e = script_.events[cursor_];
        if (!e.wait) {
            Apply(frame, e.event);
            ++cursor_;
            continue;
        }
        const ScriptWaitKind& kind = waitKinds_.find(e.wait->kind)->second;  // checked by SetScript
        if (engine && kind.met(*engine, e.wait->name)) {
            waitedFrames_ = 0;
            ++cursor_;
            continue;
        }
        if (++waitedFrames_ > e.wait->limit) {
            scriptFailure_ = fmt::format("{}:{}: waited {} frames for {} {}; {}", script_.source, e.line, e.wait->limit,
                                         e.wait->kind, e.wait->name, engine ? kind.now(*engine) : "no engine to ask");
            cursor_ = script_.events.size();
            return;
        }
        // The script's own frames stand still: the next engine frame is the wait's frame again.
        scriptOffset_ = frame + 1 - e.frame;
        return;
    }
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

void InputModule::AddWaitKind(std::string kind, ScriptWaitKind checks) { waitKinds_[std::move(kind)] = std::move(checks); }

void InputModule::CheckWaits() const {
    for (const ScriptedEvent& e : script_.events) {
        if (!e.wait) continue;
        auto kind = waitKinds_.find(e.wait->kind);
        if (kind == waitKinds_.end()) {
            std::string known;
            for (const auto& [name, checks] : waitKinds_) known += (known.empty() ? "" : " or ") + name;
            throw InputScriptError(fmt::format("{}:{}: unknown wait '{}' (expected {})", script_.source, e.line, e.wait->kind, known));
        }
        if (auto expected = kind->second.refuse(e.wait->name))
            throw InputScriptError(
                fmt::format("{}:{}: unknown {} '{}' (expected {})", script_.source, e.line, e.wait->kind, e.wait->name, *expected));
    }
}

void InputModule::SetScript(InputScript script) {
    script_ = std::move(script);
    cursor_ = 0;
    scriptOffset_ = 0;
    waitedFrames_ = 0;
    scriptFailure_.clear();
    try {
        CheckWaits();
    } catch (...) {
        script_ = {};
        throw;
    }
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
