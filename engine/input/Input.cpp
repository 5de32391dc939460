#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    keysDown_.reset();
    frameEvents_.clear();
}

void Input::Apply(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::PRESS:
        mousePosition_ = event.position;
        if (held_) {
            // A second source pressing while one holds (mouse over a held finger): the pointer
            // follows it, but it is not a new press.
            frameEvents_.push_back(InputEvent::Move(event.position.x, event.position.y));
            return;
        }
        held_ = true;
        down_ = true;
        break;
    case InputEventType::MOVE:
        mousePosition_ = event.position;
        break;
    case InputEventType::RELEASE:
        // The press may have begun outside the window or before the session started.
        if (!held_) return;
        held_ = false;
        up_ = true;
        // The UI needs where the pointer went up; a release itself carries no position.
        frameEvents_.push_back(InputEvent{InputEventType::RELEASE, mousePosition_});
        return;
    case InputEventType::KEY:
        if (event.key == KeyCode::NONE) return;
        keysDown_.set(static_cast<std::size_t>(event.key));
        break;
    case InputEventType::SCREEN:
        if (event.screenSize.x < 1 || event.screenSize.y < 1) return;
        screenSize_ = event.screenSize;
        break;
    case InputEventType::TIME:
        // For the clock, not for the input state.
        return;
    }
    frameEvents_.push_back(event);
}

InputSnapshot Input::Snapshot() const {
    return {mousePosition_, held_, down_, up_, keysDown_, screenSize_};
}

} // namespace engine
