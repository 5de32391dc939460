/*
 * Keeps a spring's settings and tells the module how much of a change it must apply: tuning values
 * go through Changed, which keeps the existing joint, while a new body or anchor asks for a
 * remake.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

namespace engine {

void SpringJoint2D::Changed() {
    if (auto* m = Physics2DModule::Current()) m->JointChanged(*this, false);
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Box2D fixes a joint's bodies and local anchors when it is created, so these changes need a
    // new joint.
    if (auto* m = Physics2DModule::Current()) m->JointChanged(*this, true);
}

void SpringJoint2D::SetAnchor(const Vector2& value) {
    anchor_ = value;
    if (auto* m = Physics2DModule::Current()) m->JointChanged(*this, true);
}

void SpringJoint2D::SetConnectedAnchor(const Vector2& value) {
    connectedAnchor_ = value;
    if (auto* m = Physics2DModule::Current()) m->JointChanged(*this, true);
}

void SpringJoint2D::SetDistance(float value) {
    distance_ = std::max(0.0f, value);
    // Switched off before Changed runs, so the module already sees the explicit distance as the
    // one to use.
    autoConfigureDistance_ = false;
    Changed();
}

void SpringJoint2D::SetAutoConfigureDistance(bool value) { autoConfigureDistance_ = value; }

void SpringJoint2D::SetDampingRatio(float value) {
    dampingRatio_ = std::clamp(value, 0.0f, 1.0f);
    Changed();
}

void SpringJoint2D::SetFrequency(float value) {
    frequency_ = std::max(0.0f, value);
    Changed();
}

void SpringJoint2D::OnEnable() { Physics2DModule::Of(engine()).AddJoint(*this); }

void SpringJoint2D::OnDisable() {
    if (auto* m = Physics2DModule::Current()) m->RemoveJoint(*this);
}

} // namespace engine
