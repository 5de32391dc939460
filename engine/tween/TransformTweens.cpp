#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"

namespace engine {

// The getters and setters hold a handle, not the transform: the tween may outlive it by the
// rest of a frame, and the handle reads empty then.

Tween TweenPosition(Transform& transform, const Vector3& to, float duration, bool snapping) {
    Ref<Transform> t(&transform);
    return Tween::To([t] { return t ? t->position() : Vector3(0); },
                     [t](Vector3 v) {
                         if (t) t->SetPosition(v);
                     },
                     to, duration)
        .SetTarget(t)
        .SetSnapping(snapping);
}

Tween TweenLocalScale(Transform& transform, const Vector3& to, float duration) {
    Ref<Transform> t(&transform);
    return Tween::To([t] { return t ? t->localScale() : Vector3(1); },
                     [t](Vector3 v) {
                         if (t) t->SetLocalScale(v);
                     },
                     to, duration)
        .SetTarget(t);
}

Tween TweenLocalScale(Transform& transform, float to, float duration) {
    Ref<Transform> t(&transform);
    return Tween::To([t] { return t ? t->localScale().x : 1.0f; },
                     [t](float v) {
                         if (t) t->SetLocalScale(Vector3(v));
                     },
                     to, duration)
        .SetTarget(t);
}

} // namespace engine
