#pragma once
// SpringJoint2D: a spring between this object's Rigidbody2D and another body (or a point of the
// world), pulling the two anchors towards `distance` apart.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class Physics2DModule;
class Rigidbody2D;

/// The joint exists while the component is enabled and active. Its object needs a Rigidbody2D.
class SpringJoint2D : public Component {
public:
    /// The other body; empty ties the spring to the world point connectedAnchor.
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// The anchor on this body, in its local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(const Vector2& value);
    /// The anchor on the connected body (its local space), or a world point when there is none.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector2& value);
    /// The rest distance between the anchors. Setting it turns autoConfigureDistance off.
    float distance() const { return distance_; }
    void SetDistance(float value);
    /// When on, the rest distance is the anchors' separation as the joint is made.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool value);
    /// Damping ratio, 0 (none) to 1 (critical).
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float value);
    /// Oscillation frequency in hertz; 0 makes the joint rigid.
    float frequency() const { return frequency_; }
    void SetFrequency(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DModule;
    friend void RegisterPhysics2DTypes();
    void Changed();

    Ref<Rigidbody2D> connectedBody_;
    Vector2 anchor_{0};
    Vector2 connectedAnchor_{0};
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    float dampingRatio_ = 0.0f;
    float frequency_ = 1.0f;

    std::uint32_t slot_ = 0;  // the module's joint slot
    bool distanceConfigured_ = false;  // the automatic distance was taken when the joint was first made
    bool pending_ = false;
};

} // namespace engine
