/*
 * Sets world positions one component or all at once, and builds tweens that chase a moving point.
 * The tween itself only drives a progress number from 0 to 1; its update callback turns that
 * number into a position. The overload for a target transform wraps it in a getter and hands over
 * to the general one.
 */
#include "framework/helpers/TransformTools.h"

#include "engine/core/Errors.h"

#include <memory>

namespace Orvane::Helpers {

engine::Transform& TransformTools::SetX(engine::Transform& t, float x) {
    engine::Vector3 p = t.position();
    t.SetPosition({x, p.y, p.z});
    return t;
}

engine::Transform& TransformTools::SetY(engine::Transform& t, float y) {
    engine::Vector3 p = t.position();
    t.SetPosition({p.x, y, p.z});
    return t;
}

engine::Transform& TransformTools::SetZ(engine::Transform& t, float z) {
    engine::Vector3 p = t.position();
    t.SetPosition({p.x, p.y, z});
    return t;
}

engine::Transform& TransformTools::SetPosition(engine::Transform& t, float x, float y, float z) {
    t.SetPosition({x, y, z});
    return t;
}

engine::Transform& TransformTools::SetPosition(engine::Transform& t, const engine::Vector3& newPos) {
    t.SetPosition(newPos);
    return t;
}

engine::Tween TransformTools::MoveToDynamic(engine::Transform& source, std::function<engine::Vector3()> posGetter,
                                            float duration) {
    if (!posGetter) throw engine::ArgumentNull("posGetter");
    // Captured once: each step blends from this fixed start, not from the position reached so far.
    const engine::Vector3 start = source.position();
    // Shared by the tween's getter, setter and update callback, which outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<engine::Transform> moved(&source);
    engine::Tween tween =
        engine::Tween::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, duration);
    tween.SetTarget(engine::Ref<engine::Object>(&source));
    tween.OnUpdate([moved, start, progress, getter = std::move(posGetter)] {
        engine::Transform* t = moved.Get();
        if (!t) return;
        // Keeps an ease that overshoots from carrying the object beyond either end.
        const float p = *progress < 0 ? 0.0f : *progress > 1 ? 1.0f : *progress;
        // From x = 0 with the goal at 10, progress 0.5 gives 5; if the goal has moved to 20 by
        // progress 0.75, x is 15.
        t->SetPosition(start + (getter() - start) * p);
    });
    return tween;
}

engine::Tween TransformTools::MoveToDynamic(engine::Transform& source, engine::Transform& target, float duration) {
    engine::Ref<engine::Transform> followed(&target);
    // Seeded now, so there is a valid goal even if the target is destroyed before the first step.
    auto lastKnown = std::make_shared<engine::Vector3>(target.position());
    return MoveToDynamic(
        source,
        [followed, lastKnown] {
            if (engine::Transform* t = followed.Get()) *lastKnown = t->position();
            return *lastKnown;
        },
        duration);
}

} // namespace Orvane::Helpers
