#pragma once
// The bot's finger: everything it does reaches the game as the engine's pointer events, the
// presses, drags and releases a player's finger gives.
#include <cstdint>

namespace engine {
class InputModule;
}

namespace app::autoplay {

/// Queues pointer events for the next frame. Call at most one of Steer, Tap and Lift per frame,
/// before the frame is stepped.
class Finger {
public:
    explicit Finger(engine::InputModule& input) : input_(&input) {}

    /// Drags so that the swarm moves `units` sideways per physics step (+ to the right), given the
    /// coming frame's length: the movement takes the drag (frame time × pixels ÷ screen width at 60
    /// frames a second, the same finger speed at other rates) × `multiplier` units per step.
    /// Presses first when not held; lifts and grabs again near a screen edge.
    void Steer(float units, float frameTime, float multiplier);
    /// Lifts the finger if it is down.
    void Lift();
    /// Presses at (fx, fy), fractions of the screen, now and lets go in the next frame.
    void Tap(float fx = 0.5f, float fy = 0.5f);
    /// True while the finger is down.
    bool Held() const { return held_; }
    /// Presses given so far (taps and grabs).
    std::int64_t Presses() const { return presses_; }

private:
    void Press(float x, float y);

    engine::InputModule* input_;
    bool held_ = false;
    bool releaseNext_ = false;  // a tap's press waits for its release
    float x_ = 0, y_ = 0;
    std::int64_t presses_ = 0;
};

} // namespace app::autoplay
