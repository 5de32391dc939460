#include "app/autoplay/Finger.h"

#include "engine/input/InputModule.h"

#include <algorithm>

namespace app::autoplay {
namespace {

// The most a finger moves in one frame, in pixels.
constexpr float MAX_PIXELS = 40;
// Room kept to the screen's edges.
constexpr float EDGE = 10;

} // namespace

void Finger::Press(float x, float y) {
    input_->Enqueue(engine::InputEvent::Press(x, y));
    held_ = true;
    x_ = x;
    y_ = y;
    ++presses_;
}

void Finger::Steer(float units, float frameTime, float multiplier) {
    const auto& state = input_->State();
    const float width = static_cast<float>(state.ScreenWidth()), height = static_cast<float>(state.ScreenHeight());
    if (releaseNext_ || (held_ && !state.ScreenWidth())) {
        Lift();
        return;
    }
    if (!held_) {
        // Grab on the side away from where the drag goes, for the most room.
        const float fx = units > 0 ? 0.2f : units < 0 ? 0.8f : 0.5f;
        Press(width * fx, height * 0.75f);
        return;
    }
    const float perPixel = frameTime / width * multiplier;
    const float pixels = perPixel > 0 ? std::clamp(units / perPixel, -MAX_PIXELS, MAX_PIXELS) : 0;
    if (x_ + pixels < EDGE || x_ + pixels > width - EDGE) {
        Lift();  // out of room: lift, and grab again next frame
        return;
    }
    if (pixels == 0) return;
    x_ += pixels;
    input_->Enqueue(engine::InputEvent::Move(x_, y_));
}

void Finger::Lift() {
    if (held_) input_->Enqueue(engine::InputEvent::Release());
    held_ = false;
    releaseNext_ = false;
}

void Finger::Tap(float fx, float fy) {
    if (held_) {
        Lift();  // a tap needs the finger up first; it comes a frame later
        return;
    }
    const auto& state = input_->State();
    Press(state.ScreenWidth() * fx, state.ScreenHeight() * fy);
    releaseNext_ = true;
}

} // namespace app::autoplay
