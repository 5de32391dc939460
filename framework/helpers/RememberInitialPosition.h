#pragma once
// Remembers where its object started, so it can be put back there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Orvane::Helpers {

/// Records the object's local and world position in its creation step (before any Start).
class RememberInitialPosition : public engine::Component {
public:
    void Awake() override;

    /// The world position at creation.
    const engine::Vector3& initialPosition() const { return _initialPosition; }
    /// The local position at creation.
    const engine::Vector3& initialLocalPosition() const { return _initialLocalPosition; }
    /// Puts the object back at its world position of creation.
    void ResetPosition();
    /// Puts the object back at its local position of creation.
    void ResetLocalPosition();

private:
    engine::Vector3 _initialLocalPosition{0};
    engine::Vector3 _initialPosition{0};
};

/// Reads RememberInitialPosition through a transform.
class RememberInitialPositionExtensions {
public:
    RememberInitialPositionExtensions() = delete;

    /// initialPosition of the RememberInitialPosition on `t`'s object; InvalidOperation without one.
    static engine::Vector3 GetInitialPos(const engine::Transform& t);
    /// initialLocalPosition of the RememberInitialPosition on `t`'s object; InvalidOperation without one.
    static engine::Vector3 GetInitialLocalPos(const engine::Transform& t);
};

} // namespace Orvane::Helpers
