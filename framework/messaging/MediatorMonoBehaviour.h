#pragma once
// MediatorMonoBehaviour: the base of every component that talks on the bus. It finds the bus
// on the scene object "Mediator" in its creation step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/messaging/Mediator.h"

/// A component bound to the bus of the active scene object named "Mediator".
class MediatorMonoBehaviour : public engine::Component {
public:
    /// Creation step: binds `mediator`. Fails with EngineError when there is no active object
    /// "Mediator" or it has no Mediator component; `mediator` then stays empty. Derived classes
    /// that have their own creation step call this first.
    void Awake() override;

protected:
    /// The bus found at creation; empty before it, after a failed creation, or once the bus is gone.
    engine::Ref<Mediator> mediator;

    /// Subscribes on the bound bus; nothing when there is none (anymore).
    template <class T> void Subscribe(MediatorCallback<T> callback) {
        if (Mediator* bus = mediator.Get()) bus->Subscribe<T>(std::move(callback));
    }
    /// Unsubscribes on the bound bus; nothing when there is none (anymore).
    template <class T> void Unsubscribe(MediatorCallback<T> callback) {
        if (Mediator* bus = mediator.Get()) bus->Unsubscribe<T>(std::move(callback));
    }
    /// Posts on the bound bus; nothing when there is none (anymore).
    template <class T> void Post(T& c) {
        if (Mediator* bus = mediator.Get()) bus->Post<T>(c);
    }
};
