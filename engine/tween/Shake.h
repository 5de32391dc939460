#pragma once
// A shake of a transform's position: a quick run through random offsets that ends where it began.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// Shakes the world position for `duration` seconds. The shake visits about `vibrato` offsets a
/// second (at least two steps in all), each up to `strength` world units from the rest position
/// (per axis: (5, 5, 0) keeps the shake in the xy plane). Each offset points roughly away from
/// the one before, turned by up to `randomness` degrees (0..180: 0 shakes back and forth on one
/// line, 180 goes anywhere). With `fadeOut` the offsets shrink steadily to nothing; without it
/// they keep their strength until the final return. `snapping` rounds offsets to whole units.
/// The offsets are added to the position, not written over it, so the shake composes with
/// anything else moving the object, and the last step takes back what it added. The
/// progress runs on a linear curve unless the caller sets another. Offsets come from the
/// engine's seeded random generator. Bound to the transform (ends quietly when it is destroyed).
Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);

/// The same shake with one strength on all three axes.
Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);

} // namespace engine
