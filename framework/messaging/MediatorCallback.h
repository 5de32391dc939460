#pragma once
// MediatorCallback<T>: a handler of messages of type T on the bus.
#include "framework/messaging/BoundCallable.h"

/// A callable taking the posted message of type T. Two callbacks are equal when they call the
/// same method on the same object (or are copies of one function object); unsubscribing relies
/// on it. Bind a component's method: `MediatorCallback<FinishReached>(*this, &Me::OnFinish)`.
template <class T> using MediatorCallback = Orvane::BoundCallable<T&>;
