/*
 * Runs the finish as one coroutine that merges the balls, swings the aim, charges and shoots,
 * suspending between steps so the game keeps running. The working state sits in the coroutine's
 * locals, so a new run starts afresh; only the input target found and the one-time warning flag
 * stay on the component. Objects that must outlive a wait are held as Ref handles and tested again
 * before use, since they may be gone by then. The number of balls joined drives the giant ball's
 * size and mass, and the aim factor at the tap fixes the shot's angle.
 */
#include "game/swarm/FinishSequenceController.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routines.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TransformTweens.h"
#include "framework/effects/EasyEffects.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/Maths.h"
#include "framework/messaging/Mediator.h"
#include "game/flow/GameMessages.h"
#include "game/swarm/Constants.h"
#include "game/swarm/GiantBallPosition.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;
constexpr Vector3 F = engine::Vectors::forward;
constexpr Vector3 U = engine::Vectors::up;
constexpr Vector3 L = engine::Vectors::left;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The share of their speed the balls keep each 60th of a second as they slide on at the finish:
// tuned as a decay per frame at 60 frames a second, applied per unit of time.
constexpr float SLIDE_SPEED_KEPT_PER_FRAME = 0.97f;

// The aim factor 0..1 as degrees about the up axis, −AIM_HALF_ANGLE (left) to +AIM_HALF_ANGLE.
float AimAngle(float aimFactor) {
    // A factor of 0.5 gives 0 degrees, straight ahead, and 0.75 gives -30 + 60 * 0.75 = 15
    // degrees.
    return Maths::Map(0, 1, -Constants::AIM_HALF_ANGLE, Constants::AIM_HALF_ANGLE, aimFactor);
}

} // namespace

float FinishSequenceController::CalculateFinalBallScale(int ballsToJoinCount) {
    // The cast keeps the division from truncating to 0. For 70 balls the share is 0.5 and the
    // scale 2 + 6 * 0.5 = 5.
    return 2 + 6 * Clamp01(static_cast<float>(ballsToJoinCount) / 140);
}

float FinishSequenceController::CalculateBallMass(int ballsJoined) {
    // Counting from the first ball makes one ball weigh exactly 7. With none joined the share is
    // -1/159, which the clamp lifts to 0.
    return 7 + 13 * Clamp01(static_cast<float>(ballsJoined - 1) / 159);
}

void FinishSequenceController::OnGameStateEnter() { engine::StartCoroutine(*this, PlaySequence()); }

bool FinishSequenceController::PressedThisFrame() {
    // The widget target first: it is the one the gameplay scene's taps go to.
    if (!widgetTarget_ && !canvasTarget_) {
        // The search repeats on each call until a target turns up, and again if the one found is
        // destroyed. The canvas target is looked for only when there is no widget target.
        auto& scenes = engine().sceneManager();
        widgetTarget_ = scenes.FindObjectOfType<Orvane::Helpers::NGUIFullscreenInputTarget>();
        if (!widgetTarget_) canvasTarget_ = scenes.FindObjectOfType<Orvane::Helpers::FullscreenInputTarget>();
    }
    if (auto* t = widgetTarget_.Get()) return t->GetMouseButtonDown(0);
    if (auto* t = canvasTarget_.Get()) return t->GetMouseButtonDown(0);
    if (!warnedNoTarget_) {
        engine::Log::Warning("FinishSequenceController on {}: no fullscreen input target in the scene, "
                             "the giant ball cannot be shot",
                             gameObject().name());
        warnedNoTarget_ = true;
    }
    // Without a target the answer stays false, so the aim loop keeps swinging and the routine goes
    // no further.
    return false;
}

engine::Routine FinishSequenceController::PlaySequence() {
    // Set-up.
    SwarmController* s = swarm.Get();
    if (!s) throw engine::EngineError("FinishSequenceController has no swarm to merge");
    std::vector<engine::Ref<engine::Transform>> ballsToJoin;
    for (const auto& ball : s->Balls())
        if (ball && !ball->gameObject().destroyRequested()) ballsToJoin.push_back(ball);

    auto* marker = engine().sceneManager().FindObjectOfType<GiantBallPosition>();
    if (!marker) throw engine::EngineError("No GiantBallPosition found");
    // Copied by value, so the later stages do not need the marker to survive the waits.
    const Vector3 P = marker->transform().position();

    const engine::GameObject* giantTemplate = giantBallPrefab.root.Get();
    if (!giantTemplate) throw engine::EngineError("FinishSequenceController has no giant ball template");
    engine::GameObject& giantClone = engine().Instantiate(*giantTemplate, P, engine::Quaternion(1, 0, 0, 0));
    giantClone.transform().SetLocalScale(Vector3(0.01f));
    engine::Ref<engine::GameObject> giantBall(&giantClone);

    const engine::GameObject* arrowTemplate = arrowPrefab.root.Get();
    if (!arrowTemplate) throw engine::EngineError("FinishSequenceController has no arrow template");
    engine::GameObject& arrowClone = engine().Instantiate(*arrowTemplate, P, engine::Quaternion(1, 0, 0, 0));
    arrowClone.SetActive(false);
    engine::Ref<engine::GameObject> arrow(&arrowClone);

    // A merge of 20 balls or fewer leaves the camera targets alone until the arrow stage. Minus
    // left is right, so a larger one is watched from the right and behind.
    if (ballsToJoin.size() > 20)
        if (CameraController* cam = camera.Get()) {
            cam->SetTargetPos(P - 20.0f * L - 20.0f * F);
            cam->LookAt(P);
        }

    engine::Ref<Orvane::EasyEffects> easyEffects(&Orvane::EasyEffects::FindInstance("GameEasyEffects"));
    engine::ParticleSystem& charge = easyEffects->Spawn("giant-ball-charge-1", P);
    charge.transform().SetLocalScale(Vector3(3));
    engine::Ref<engine::ParticleSystem> chargeEffect(&charge);

    float moveSpeed = Constants::MOVE_SPEED;
    float timer = 0.2f;
    // Fixed before the merge starts. Balls lost later do not lower it, so they leave the giant
    // ball short of its final scale.
    const int ballsToJoinCount = static_cast<int>(ballsToJoin.size());
    int ballsJoined = 0;
    const float finalBallScale = CalculateFinalBallScale(ballsToJoinCount);

    // Merge, one step per frame, starting in the set-up frame.
    for (;;) {
        // A ball lost on the way (a pin standing near the finish) leaves the list and counts for nothing.
        std::erase_if(ballsToJoin, [](const engine::Ref<engine::Transform>& b) {
            return !b || b->gameObject().destroyRequested();
        });
        // With no balls at the start this ends the merge in its first pass, without a wait, and
        // the giant ball keeps its 0.01 scale.
        if (ballsToJoin.empty()) break;
        const float frameTime = engine().time().deltaTime();
        moveSpeed *= 1 - Maths::PerFrameFraction(1 - SLIDE_SPEED_KEPT_PER_FRAME, frameTime);
        for (const auto& ball : ballsToJoin) ball->Translate(F * moveSpeed * frameTime);
        timer -= frameTime;
        if (timer > 0) {
            co_await engine::WaitForFrame{};
            continue;
        }
        timer = 0.2f;
        // Taken before the list shrinks, and a fraction rounds up because i counts while below it:
        // 33 balls give 6.6, so 7 leave. From 30 balls down the floor of 6 applies, and the last
        // batch takes what is left.
        const float batch = std::max(6.0f, static_cast<float>(ballsToJoin.size()) / 5);
        for (int i = 0; static_cast<float>(i) < batch && !ballsToJoin.empty(); ++i) {
            const int pick = engine::Random::Range(0, static_cast<int>(ballsToJoin.size()));
            // Refers to the Transform itself, not to the list's handle, so it stays valid when the
            // next line erases that handle. Leaving the list also ends the ball's slide, so only
            // the tween moves it.
            engine::Transform& ball = *ballsToJoin[pick];
            ballsToJoin.erase(ballsToJoin.begin() + pick);
            // A kinematic body ignores gravity and forces, which would otherwise pull against the
            // tween.
            if (auto* body = ball.gameObject().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
            engine::Ref<engine::GameObject> object(&ball.gameObject());
            engine::TweenPosition(ball, P, 0.3f).OnComplete([object] {
                if (object) object->SetActive(false);
            });
            // Counted at take-off, not on arrival, so the giant ball starts growing while the
            // batch is still in its 0.3 s flight.
            ++ballsJoined;
        }
        if (giantBall) {
            float scale = Maths::Eerp(1, finalBallScale, static_cast<float>(ballsJoined) / ballsToJoinCount);
            engine::TweenLocalScale(giantBall->transform(), Vector3(scale), 0.2f);
        }
        co_await engine::WaitForFrame{};
    }

    // Arrow.
    if (CameraController* cam = camera.Get()) {
        cam->SetTargetPos(P - 20.0f * F + 20.0f * U);
        cam->LookAt(P + 10.0f * F);
    }
    if (arrow) {
        arrow->SetActive(true);
        arrow->transform().SetLocalScale(Vector3(0.01f));
        engine::TweenLocalScale(arrow->transform(), Vector3(1), 0.3f);
    }
    // Outlasts the arrow's 0.3 s growth, so the swing starts with the arrow at full size.
    co_await engine::WaitForSeconds{0.5f};

    // Aim, one step per frame until a tap.
    float aimFactor = 0.5f;
    float aimChangeDir = 1;
    const float aimChangeSpeed = 0.8f;
    for (;;) {
        // The factor runs back and forth between 0 and 1. At 0.8 per second a full sweep takes
        // 1.25 s, and the first swing from the middle to +30 degrees 0.625 s.
        aimFactor += aimChangeDir * aimChangeSpeed * engine().time().deltaTime();
        if (aimFactor >= 1) {
            aimFactor = 1;
            aimChangeDir = -1;
        } else if (aimFactor <= 0) {
            aimFactor = 0;
            aimChangeDir = 1;
        }
        Orvane::Helpers::FPSDisplay::AddOrReplaceValue("SHOOT DIR", aimFactor, 0);
        if (arrow) arrow->transform().SetRotation(engine::AngleAxis(AimAngle(aimFactor), U));
        // Tested after the arrow is turned, so the arrow on screen shows the very angle the shot
        // will use. The factor does not change after this.
        if (PressedThisFrame()) break;
        co_await engine::WaitForFrame{};
    }
    co_await engine::WaitForSeconds{0.5f};

    // Charge.
    if (arrow) arrow->SetActive(false);
    // The fallback spot for the short burst if the charge effect is already gone.
    Vector3 chargeAt = P;
    if (chargeEffect) {
        engine::TweenLocalScale(chargeEffect->transform(), Vector3(9), 0.7f);
        chargeAt = chargeEffect->transform().position();
    }
    if (easyEffects) easyEffects->Spawn("giant-ball-charge-short", chargeAt).transform().SetLocalScale(Vector3(9));
    if (CameraController* cam = camera.Get()) cam->SetTargetPos(P - 20.0f * F + 10.0f * U);
    co_await engine::WaitForSeconds{0.8f};

    // Shot.
    if (engine::GameObject* ball = giantBall.Get()) {
        // A template that already carries a body is given no second one.
        auto* body = ball->GetComponent<engine::Rigidbody>();
        if (!body) body = &ball->AddComponent<engine::Rigidbody>();
        // Acceleration mode ignores mass, so a heavier ball leaves just as fast but hits the pins
        // harder.
        body->SetMass(CalculateBallMass(ballsJoined));
        Vector3 direction = engine::AngleAxis(AimAngle(aimFactor), U) * F;
        body->AddForce(direction * Constants::GIANT_BALL_ACCELERATION, engine::ForceMode::Acceleration);
    }
    if (engine::Camera* main = engine::Camera::Main(engine())) {
        engine::TweenFieldOfView(*main, 75, 0.15f);
        engine::ShakePosition(main->transform(), 0.7f, 5.0f, 10, 90, false, true);
    }
    // Stops only new particles; those already alive play out their lifetime.
    if (chargeEffect) chargeEffect->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    // The argument true includes inactive children, which the search needs because the trail
    // object is still switched off.
    if (engine::GameObject* ball = giantBall.Get())
        if (auto* trail = ball->GetComponentInChildren<engine::ParticleSystem>(true))
            trail->gameObject().SetActive(true);
    co_await engine::WaitForSeconds{4};

    // Posted whatever the shot hit: the routine does not look at the pins.
    Mediator::Post(GameMessages::GameOverWin{}, "Mediator");
}

void FinishSequenceController::DeclareInjection(engine::Injections<FinishSequenceController>& i) {
    // A missing swarm makes the sequence throw at its start, while a missing camera only skips the
    // camera moves.
    i.Field("swarm", &FinishSequenceController::swarm).Field("camera", &FinishSequenceController::camera);
}
