#include "framework/helpers/Progress.h"

namespace Orvane::Helpers {

Progress::Progress(float initial) : current(initial) {}

Progress& Progress::Increment(float delta) {
    SetNewValue(current + delta);
    return *this;
}

Progress& Progress::Decrement(float delta) {
    SetNewValue(current - delta);
    return *this;
}

Progress& Progress::Reset() {
    prevValue = current;
    current = 0;
    // OnReset before OnUpdate here, the other way round from Timer::Reset; listeners see this order.
    OnReset.Invoke();
    OnUpdate.Invoke(0.0f);
    return *this;
}

void Progress::SetNewValue(float val) {
    prevValue = current;
    current = val < 0 ? 0.0f : val > 1 ? 1.0f : val;
    if (prevValue != current) OnUpdate.Invoke(current);
    if (prevValue < 1 && current == 1) OnComplete.Invoke();
}

} // namespace Orvane::Helpers
