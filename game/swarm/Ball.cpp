/*
 * Gives both ball kinds their pop-in, roll, jump and burst. FixedUpdate turns the ball by the
 * horizontal distance covered since lastPos and, while flying_ is set, takes its height from
 * jumpProgress. Jump only sets up that state; x and z come from whatever else moves the ball.
 * Start takes the first lastPos, without which the first step would roll the ball by its distance
 * from the origin.
 */
#include "game/swarm/Ball.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "framework/effects/EasyEffects.h"
#include "framework/helpers/Maths.h"
#include "game/swarm/Constants.h"
#include "game/swarm/SwarmController.h"

#include <cmath>

void BallBehaviour::Start() {
    rb = GetComponent<engine::Rigidbody>();
    lastPos = transform().position();
    display = transform().Find("Display");
}

SwarmController* BallBehaviour::Swarm() const { return swarm_.Get(); }

void BallBehaviour::SetSwarm(SwarmController* swarm) { swarm_ = swarm; }

void BallBehaviour::PopIn() {
    engine::Transform& t = transform();
    t.SetLocalScale(engine::Vector3(0.1f));
    engine::TweenLocalScale(t, engine::Vector3(1), 0.4f).SetEase(engine::Ease::OutSine).SetTarget(&gameObject());
}

void BallBehaviour::FixedUpdate() {
    if (clearsVelocity_)
        if (auto* body = rb.Get()) body->SetVelocity(engine::Vector3(0));

    engine::Transform& t = transform();
    engine::Vector3 p = t.position();
    engine::Vector2 d(p.x - lastPos.x, p.z - lastPos.z);
    float length = glm::length(d);
    // Guarded against a zero step (no axis to roll about) and against NaN, which would spread
    // into the rotation for good.
    if (length > 0 && std::isfinite(length)) {
        // The axis lies level, at right angles to the path: a step along +z, d = (0, 1), gives (1,
        // 0, 0).
        engine::Vector3 axis(d.y / length, 0, -d.x / length);
        // A slower roll than rolling without slipping would give: it reads better at speed.
        t.Rotate(axis, length / Constants::BALL_RADIUS * 15.0f, true);
    }
    lastPos = p;

    if (flying_) {
        jumpProgress += engine().time().deltaTime() * jumpSpeed;
        p.y = Maths::LinearToParabolic(jumpProgress, jumpHeight);
        // At jumpSpeed 2 this is reached after half a second. The landing step replaces the
        // curve's height, so progress beyond 1 never places the ball.
        if (jumpProgress >= 1) {
            flying_ = false;
            p.y = Constants::BALL_RADIUS;
        }
        t.SetPosition(p);
    }
}

void BallBehaviour::Jump(float height, float speed) {
    jumpHeight = height;
    jumpSpeed = speed;
    // A call in mid-air restarts the arc from progress 0.
    jumpProgress = 0;
    flying_ = true;
}

void BallBehaviour::Destroy() {
    // Once a burst has completed, later calls end here and spawn no second effect.
    if (destroyed_) return;
    if (SwarmController* swarm = swarm_.Get()) swarm->DespawnBall(&transform());
    else engine::Destroy(gameObject());  // a ball placed by hand belongs to no swarm
    engine::Quaternion look = engine::LookRotation(engine::Random::onUnitSphere());
    auto& effects = Orvane::EasyEffects::FindInstance("GameEasyEffects");
    effects.Spawn("ball-death-3", transform().position(), look).transform().SetLocalScale(engine::Vector3(1.7f));
    destroyed_ = true;
}
