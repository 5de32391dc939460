#include "game/swarm/SwarmMovement.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/swarm/Constants.h"
#include "game/swarm/IBall.h"

#include <cmath>

namespace SwarmSteering {

float Limit(float s, const SwarmSurvey& reach) {
    constexpr float half = Constants::TRACK_HALF_WIDTH;
    if (s < 0 && reach.minX + s < -half) s = reach.minX > -half ? -half - reach.minX : 0;
    if (s > 0 && reach.maxX + s > half) s = reach.maxX < half ? half - reach.maxX : 0;
    return s;
}

namespace {

// The pull on one ball at `position` of a swarm of `count` entries.
engine::Vector3 Pull(const engine::Vector3& position, const engine::Vector3& centre, float count, float mult) {
    engine::Vector3 toCentre = centre - position;
    float dist = glm::length(toCentre);
    // Not normalised: far balls are pulled much harder than near ones, and a bigger swarm
    // holds together more loosely.
    return (dist * 1.3f / count) * (mult * toCentre);
}

} // namespace

void Cohere(const SwarmController& swarm, const engine::Vector3& centre, float centripetalForceMult) {
    const auto& balls = swarm.Balls();
    float count = static_cast<float>(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        engine::Transform* t = balls[i].Get();
        if (!t) continue;
        engine::Vector3 force = Pull(t->position(), centre, count, centripetalForceMult);
        if (auto* body = swarm.BallBody(i)) body->AddForce(force, engine::ForceMode::Force);
    }
}

} // namespace SwarmSteering

namespace {

// A NaN drag (a broken input source) would spread into every ball's position for good.
float Finite(float v) { return std::isfinite(v) ? v : 0; }

void Ground(engine::Transform& t, const IBall* ball) {
    if (ball && ball->Flying()) return;
    engine::Vector3 p = t.position();
    p.y = Constants::BALL_RADIUS;
    t.SetPosition(p);
}

} // namespace

void SwarmMovementBase::OnGameStateFixedUpdate() {
    SwarmController* s = swarm.Get();
    if (!s || s->BallCount() == 0) return;
    const SwarmSurvey survey = s->Survey();
    SwarmSteering::Cohere(*s, survey.centre, centripetalForceMult);

    const IInputManager* in = input.Get();
    float step = engine().time().deltaTime();
    // The drag holds for the whole frame and the survey for the whole step: every ball is moved
    // by the same limited value, found once rather than per ball.
    float sideways = SwarmSteering::Limit(SidewaysOf(Finite(in ? in->Value() : 0)), survey);
    MoveAll(*s, sideways, step);
}

void SwarmMovementBase::MoveAll(SwarmController& s, float sideways, float step) {
    const auto& balls = s.Balls();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        engine::Transform* t = balls[i].Get();
        if (!t) continue;
        MoveBall(s, i, *t, sideways, step);
        Ground(*t, s.BallBehaviour(i));
    }
}

void SwarmMovementBase::DeclareInjection(engine::Injections<SwarmMovementBase>& i) {
    i.Field("input", &SwarmMovementBase::input).Field("swarm", &SwarmMovementBase::swarm).Field("cam", &SwarmMovementBase::cam);
}

void SwarmMovementController::MoveBall(SwarmController&, std::size_t, engine::Transform& t, float sideways, float step) {
    t.SetPosition(t.position() + engine::Vectors::forward * (step * Constants::MOVE_SPEED) + engine::Vectors::right * sideways);
}

void SwarmMovementController::MoveAll(SwarmController& s, float sideways, float step) {
    const engine::Vector3 ahead = engine::Vectors::forward * (step * Constants::MOVE_SPEED);
    const engine::Vector3 across = engine::Vectors::right * sideways;
    const auto& balls = s.Balls();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        engine::Transform* t = balls[i].Get();
        if (!t) continue;
        if (t->parent()) {
            // Through a parent a write and a read differ by rounding: the two writes, as ever.
            MoveBall(s, i, *t, sideways, step);
            Ground(*t, s.BallBehaviour(i));
            continue;
        }
        // At the root a position reads back as written: moving, then grounding what was written,
        // is this one write.
        engine::Vector3 p = t->localPosition() + ahead + across;
        const IBall* ball = s.BallBehaviour(i);
        if (!ball || !ball->Flying()) p.y = Constants::BALL_RADIUS;
        t->SetLocalPosition(p);
    }
}

void SwarmMovementController::DeclareInjection(engine::Injections<SwarmMovementController>& i) {
    i.Inherit<SwarmMovementBase>();
}

void PhysicsSwarmMovementController::MoveBall(SwarmController& swarm, std::size_t index, engine::Transform&,
                                              float sideways, float step) {
    if (auto* body = swarm.BallBody(index)) {
        float f = (Constants::MOVE_SPEED - body->velocity().z) * forwardPidKp;
        body->AddForce(step * (f * engine::Vectors::forward + sideways * sidewaysPidKp * engine::Vectors::right),
                       engine::ForceMode::Impulse);
    }
}

void PhysicsSwarmMovementController::DeclareInjection(engine::Injections<PhysicsSwarmMovementController>& i) {
    i.Inherit<SwarmMovementBase>();
}
