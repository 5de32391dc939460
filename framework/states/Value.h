#pragma once
// Value<T>: an observable holder of one value.
#include "framework/states/Delegate.h"

#include <utility>

namespace Orvane::Helpers {

/// Holds one value and raises `changed(new, previous)` after storing a different one.
template <class T> class Value {
public:
    /// Handlers of a change: (new value, previous value).
    using OnStateChangeDelegate = Orvane::Delegate<T, T>;

private:
    T __;  // the held value

public:
    /// Raised on every change, after the new value is stored; starts as the shared do-nothing callable.
    OnStateChangeDelegate changed{OnStateChangeDelegate::DoNothing()};

    /// Stores `initial` without raising `changed`.
    explicit Value(T initial) : __(std::move(initial)) {}

    /// The held value.
    const T& _() const { return __; }
    /// The change: nothing when `value` equals the held one (T's ==); otherwise stores it, then
    /// raises `changed(value, previous)`, so handlers already read the new value.
    void _(T value) {
        if (value == __) return;
        T previous = std::move(__);
        __ = std::move(value);
        changed(__, previous);
    }
};

} // namespace Orvane::Helpers
