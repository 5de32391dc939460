#pragma once
// Placement of transforms in world space, chainable, and a move that homes in on a moving target.
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Orvane::Helpers {

/// World-position setters that return their transform, and MoveToDynamic.
class TransformTools {
public:
    TransformTools() = delete;

    /// Replaces x of the world position; returns `t`.
    static engine::Transform& SetX(engine::Transform& t, float x);
    /// Replaces y of the world position; returns `t`.
    static engine::Transform& SetY(engine::Transform& t, float y);
    /// Replaces z of the world position; returns `t`.
    static engine::Transform& SetZ(engine::Transform& t, float z);
    /// Sets the world position; returns `t`.
    static engine::Transform& SetPosition(engine::Transform& t, float x, float y, float z);
    static engine::Transform& SetPosition(engine::Transform& t, const engine::Vector3& newPos);

    /// Moves `source` from where it is now to wherever `posGetter` points, over `duration` seconds
    /// (library default ease and clock). The target is read anew at every step, so the object
    /// lands exactly on the target's place at the last step. The move stops quietly once
    /// `source` is destroyed. Returns the tween.
    static engine::Tween MoveToDynamic(engine::Transform& source, std::function<engine::Vector3()> posGetter,
                                       float duration);
    /// As above, following the world position of `target`; if `target` is destroyed, the move
    /// finishes on its last known position.
    static engine::Tween MoveToDynamic(engine::Transform& source, engine::Transform& target, float duration);
};

} // namespace Orvane::Helpers
