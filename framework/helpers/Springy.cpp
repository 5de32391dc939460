/*
 * Holds the state of a scalar and a vector spring between steps and leaves the arithmetic to
 * Maths::NumericSpring. SetTarget only records where to go; motion happens in Update, which the
 * owner must call with its own time step.
 */
#include "framework/helpers/Springy.h"

#include "framework/helpers/Maths.h"

namespace Orvane::Helpers {

SpringyFloat::SpringyFloat(float initialValue, float initialVelocity, float dampingRatio, float angularFrequency)
    : value(initialValue), velocity(initialVelocity), target(initialValue), _dampingRatio(dampingRatio),
      _angularFrequency(angularFrequency) {}

SpringyFloat& SpringyFloat::Update(float dt) {
    // Value and velocity are both advanced in place, so the next step continues from this one's
    // speed.
    Maths::NumericSpring(value, velocity, target, _dampingRatio, _angularFrequency, dt);
    return *this;
}

SpringyFloat& SpringyFloat::SetTarget(float newTarget) {
    target = newTarget;
    return *this;
}

// The target is initialised from the value member, which works because value is declared before
// target in the class.
SpringyVector3::SpringyVector3(std::optional<engine::Vector3> initialValue,
                               std::optional<engine::Vector3> initialVelocity, float dampingRatio,
                               float angularFrequency)
    : value(initialValue.value_or(engine::Vector3(0))), velocity(initialVelocity.value_or(engine::Vector3(0))),
      target(value), _dampingRatio(dampingRatio),
      _angularFrequency(angularFrequency) {}

SpringyVector3& SpringyVector3::Update(float dt) {
    Maths::NumericSpring(value, velocity, target, _dampingRatio, _angularFrequency, dt);
    return *this;
}

SpringyVector3& SpringyVector3::SetTarget(const engine::Vector3& newTarget) {
    target = newTarget;
    return *this;
}

} // namespace Orvane::Helpers
