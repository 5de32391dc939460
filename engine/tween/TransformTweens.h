#pragma once
// Tweens of a transform's world position and local scale. Each is bound to the transform:
// it ends quietly when the transform's object is destroyed.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// Moves the world position from where it is when the tween starts to `to` over `duration`
/// seconds; with `snapping` every written component is rounded to a whole unit.
Tween TweenPosition(Transform& transform, const Vector3& to, float duration, bool snapping = false);

/// Scales the local scale from its value at the start to `to` over `duration` seconds.
Tween TweenLocalScale(Transform& transform, const Vector3& to, float duration);

/// Tweens one number from the local scale's x at the start to `to`, writing it to all three
/// axes at every step (a uniform scale, whatever the other axes held before).
Tween TweenLocalScale(Transform& transform, float to, float duration);

} // namespace engine
