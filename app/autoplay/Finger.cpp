#include "app/autoplay/Finger.h"

#include "engine/input/InputModule.h"
#include "framework/helpers/Maths.h"

#include <algorithm>

namespace app::autoplay {
namespace {

// The most a finger moves in a 60th of a second, in pixels (a fast swipe, at any frame rate).
constexpr float MAX_PIXELS = 40;
// The frame rate the game's drag was tuned at (its value is frame time x move / width there).
constexpr float TUNED_FRAME_RATE = Maths::TUNED_FRAME_RATE;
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
    // The drag the game reads is the finger's speed: frame time x move / width at 60 Hz, the same
    // speed at any rate, so a pixel this frame is worth (tuned / frame time)^2 of one at 60 Hz.
    // (Written so that both factors are exactly 1 at 60 Hz: the bot's 60 Hz line stays as tuned.)
    const float rate = frameTime > 0 ? (1 / TUNED_FRAME_RATE) / frameTime : 0;
    const float perPixel = frameTime / width * multiplier * rate * rate;
    const float most = rate > 0 ? MAX_PIXELS / rate : 0;
    const float pixels = perPixel > 0 ? std::clamp(units / perPixel, -most, most) : 0;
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
