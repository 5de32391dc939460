#pragma once
// An interval timer advanced by its owner with its own time step (the frame-rate counter feeds it
// the unscaled frame time), reporting progress, completion and reset through events.
#include "framework/helpers/Event.h"

namespace Orvane::Helpers {

/// Counts elapsed seconds up to its interval. The overshoot of the step that completes a period is
/// dropped, not carried into the next one.
class Timer {
public:
    /// Elapsed time 0; `interval` in seconds; with `autoreset` every completion resets at once.
    Timer(float interval, bool autoreset);

    /// Adds `dt` (clamped into [0, interval]); raises OnUpdate when the elapsed time changes, then
    /// OnComplete when it reaches the interval (and resets with autoreset). Returns this timer.
    Timer& Tick(float dt);
    /// Above 0: elapsed time back to 0, OnUpdate(0), then OnReset. At 0 nothing. Returns this timer.
    Timer& Reset();

    /// The length of one period in seconds; writing it changes nothing else.
    float Interval() const { return interval; }
    void Interval(float seconds) { interval = seconds; }
    /// The elapsed time of the running period.
    float CurrentTime() const { return currentTime; }

    /// Raised with the new elapsed time whenever it changes.
    Event<float> OnUpdate;
    /// Raised when the elapsed time reaches the interval.
    Event<> OnComplete;
    /// Raised when the elapsed time is set back to 0.
    Event<> OnReset;
    /// Whether completion resets the timer at once.
    bool autoreset;

private:
    float currentTime = 0;
    float interval = 1;
};

} // namespace Orvane::Helpers
