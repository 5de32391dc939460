#pragma once
// The base of the screen transitions: a component with a delay and a duration that is prepared
// (put into its start pose), started (its delay counts down in the frame loop), animated and stopped.
#include "engine/core/Component.h"

namespace Orvane::GameStateManagement::Transitions {

/// Idle (not playing), waiting (playing, delay left) or animated (playing, delay passed). Started
/// and stopped by the TransitionResponse on the same object; Animate runs in the first frame whose
/// scaled frame time takes the remaining delay below zero, never in the starting call.
class Transition : public engine::Component {
public:
    /// Length of the animation in seconds, usually 0.4.
    float duration = 0.4f;
    /// Seconds of game time between the start and the animation.
    float delay = 0;
    /// Put the element into its start pose before its first frame.
    bool prepareOnStart = false;

    /// Started and not stopped since (stays true after the animation has begun).
    bool playing() const { return _playing; }

    /// Prepares, then waits `delay` seconds of game time before Animate.
    void StartAnimation();
    /// Puts the element into its start pose; nothing here.
    virtual void PrepareAnimation() {}
    /// Starts the actual animation; nothing here.
    virtual void Animate() {}
    /// Back to idle; an animation that has not begun never will.
    virtual void StopAnimation();

    /// Prepares when `prepareOnStart` is set.
    void Start() override;
    /// Counts the delay down and animates once it is used up.
    void Update() override;

private:
    bool _playing = false;
    float timer = 0;  // remaining delay; negative once the animation has begun
};

} // namespace Orvane::GameStateManagement::Transitions
