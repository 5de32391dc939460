#pragma once
// A value within [0, 1] with change, completion and reset events.
#include "framework/helpers/Event.h"

namespace Orvane::Helpers {

/// A progress value. Every change clamps it to [0, 1]; construction stores the initial value as given.
class Progress {
public:
    /// Stores `initial` unclamped, raising nothing; Prev starts at 0.
    explicit Progress(float initial);

    /// Adds `delta`; returns this object.
    Progress& Increment(float delta);
    /// Subtracts `delta`; returns this object.
    Progress& Decrement(float delta);
    /// Back to 0: raises OnReset, then OnUpdate(0), every time (even at 0). Returns this object.
    Progress& Reset();

    /// The value.
    float Current() const { return current; }
    /// The value before the last change.
    float Prev() const { return prevValue; }
    /// True exactly when the value is 1.
    bool Complete() const { return current == 1.0f; }

    /// Raised when the value reaches 1 from below.
    Event<> OnComplete;
    /// Raised with the new value when a change alters it, and by Reset.
    Event<float> OnUpdate;
    /// Raised by Reset.
    Event<> OnReset;

private:
    void SetNewValue(float val);

    float current;
    float prevValue = 0;
};

} // namespace Orvane::Helpers
