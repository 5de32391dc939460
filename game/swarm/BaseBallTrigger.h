#pragma once
// BaseBallTrigger: a trigger volume that acts on the swarm balls entering it.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "framework/states/Delegate.h"

void RegisterTriggerTypes();

/// Lets only colliders on the layer "Ball" through, at most `maxActivations` times and while
/// CanBeActivated, runs the kind's Activate and then announces the activation's id (0, 1, ...).
/// An Activate that fails does not count: the next ball tries again.
class BaseBallTrigger : public engine::Component {
public:
    /// Raised after each activation with its id: 0 for the first, 1 for the second, ...
    /// Listeners bound to components are dropped when their component is gone.
    Orvane::Delegate<int> OnActivate;

    /// False blocks every further activation.
    bool CanBeActivated() const { return canBeActivated_; }
    void SetCanBeActivated(bool value) { canBeActivated_ = value; }
    /// Activations allowed (data: "maxActivations", default 1).
    int MaxActivations() const { return maxActivations; }
    /// Activations so far.
    int Activations() const { return activations; }

    /// Filters the entering collider and activates for it.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// The kind's action for the ball whose collider entered; the base does nothing.
    virtual void Activate(engine::Collider& other) { (void)other; }

    /// Activations allowed.
    int maxActivations = 1;
    static constexpr engine::Range MAX_ACTIVATIONS_RANGE{0, 1000000};
    /// Activations so far; only grows.
    int activations = 0;

private:
    friend void RegisterTriggerTypes();
    bool canBeActivated_ = true;
};
