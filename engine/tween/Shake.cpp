/*
 * Draws a list of random offsets when the shake is created, then plays it with a tween of one
 * number from 0 to 1. At each write the setter turns that progress into an offset along the list
 * and moves the transform by the change since the previous write. The list and the last applied
 * offset live in one shared ShakePath.
 */
#include "engine/tween/Shake.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct ShakePath {
    std::vector<Vector3> points; // offsets visited in turn; the path starts at 0 and ends at 0
    Vector3 applied{0};          // the offset added to the position so far
    bool snapping = false;

    Vector3 At(float progress) const {
        // Each point ends one equal share of the progress: with 10 points, 0.25 gives x = 2.5,
        // halfway from points[1] to points[2].
        float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points.size());
        // Progress 1 gives x = size, so the cap keeps the last index and the fraction becomes 1,
        // landing on the final point. The list must not be empty, or size() - 1 wraps.
        auto i = std::min(points.size() - 1, static_cast<std::size_t>(x));
        Vector3 from = i == 0 ? Vector3(0) : points[i - 1];
        Vector3 offset = from + (points[i] - from) * (x - static_cast<float>(i));
        return snapping ? glm::round(offset) : offset;
    }
};

// Any unit vector at right angles to `v`.
Vector3 Perpendicular(const Vector3& v) {
    // A cross product with a nearly parallel vector is close to zero and cannot be normalized
    // reliably, so a steep `v` uses right instead of up.
    Vector3 p = glm::cross(v, std::abs(v.y) < 0.9f ? Vectors::up : Vectors::right);
    return glm::normalize(p);
}

// The next direction: away from `previous`, turned by up to `randomness` degrees about a
// random axis across it.
Vector3 NextDirection(const Vector3& previous, float randomness) {
    Vector3 away = -previous;
    float angle = Random::Range(0.0f, randomness);
    float spin = Random::Range(0.0f, 360.0f);
    // The axis is perpendicular to `away`, so `angle` is the full angle between the old and new
    // directions; 0 gives an exact reversal.
    Vector3 axis = AngleAxis(spin, away) * Perpendicular(away);
    return glm::normalize(AngleAxis(angle, axis) * away);
}

std::vector<Vector3> MakePoints(float duration, const Vector3& strength, int vibrato, float randomness,
                                bool fadeOut) {
    int steps = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(steps));
    Vector3 direction = Random::onUnitSphere();
    for (int i = 1; i < steps; ++i) {
        if (i > 1) direction = NextDirection(direction, randomness);
        // With 5 steps the four offsets are scaled by 0.8, 0.6, 0.4 and 0.2 before the closing
        // zero.
        float fade = fadeOut ? static_cast<float>(steps - i) / static_cast<float>(steps) : 1.0f;
        points.push_back(direction * strength * fade);
    }
    points.emplace_back(0);
    return points;
}

} // namespace

Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    // Checked before MakePoints, which derives the number of steps from the duration;
    // CreateTween's own check would come too late.
    if (!(duration >= 0) || !std::isfinite(duration))
        throw ArgumentOutOfRange("duration", "A shake's duration must be zero or more seconds");
    if (vibrato < 0) throw ArgumentOutOfRange("vibrato", "A shake's vibrato cannot be negative");
    auto path = std::make_shared<ShakePath>();
    path->points = MakePoints(duration, strength, vibrato, std::clamp(randomness, 0.0f, 180.0f), fadeOut);
    // Rounding is done on the offset, because SetSnapping on the tween would round the 0 to 1
    // progress itself.
    path->snapping = snapping;
    Ref<Transform> t(&transform);
    return Tween::To([] { return 0.0f; },
                     [t, path](float progress) {
                         if (!t) return;
                         Vector3 offset = path->At(progress);
                         // Going from an applied offset of 3 to one of 1 moves the position by -2,
                         // which preserves movement from elsewhere. A Kill without `complete`
                         // leaves the last offset in the position.
                         t->SetPosition(t->position() + offset - path->applied);
                         path->applied = offset;
                     },
                     1.0f, duration)
        .SetTarget(t)
        .SetEase(Ease::Linear);
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakePosition(transform, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

} // namespace engine
