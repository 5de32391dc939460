/*
 * Advances a clamped elapsed time and raises events only on real changes.
 */
#include "framework/helpers/Timer.h"

namespace Orvane::Helpers {

Timer::Timer(float interval_, bool autoreset_) : autoreset(autoreset_), interval(interval_) {}

Timer& Timer::Tick(float dt) {
    const float old = currentTime;
    float next = old + dt;
    if (next < 0) next = 0;
    else if (next > interval) next = interval;
    // A full timer without autoreset stops here on further positive ticks, so completion is not
    // raised again.
    if (next == old) return *this;
    // Stored before the events, so handlers already read the new time.
    currentTime = next;
    OnUpdate.Invoke(next);
    if (next == interval) {
        OnComplete.Invoke();
        if (autoreset) Reset();
    }
    return *this;
}

Timer& Timer::Reset() {
    if (currentTime > 0) {
        currentTime = 0;
        OnUpdate.Invoke(0.0f);
        OnReset.Invoke();
    }
    return *this;
}

} // namespace Orvane::Helpers
