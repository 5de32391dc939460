/*
 * Start sizes the ball and hooks a log line to its collisions; after that each press of T puts it
 * back above the origin, gives it a new mass and pushes it along +z.
 */
#include "experimental/debug/BallThrowTest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "framework/helpers/CollisionRegistry.h"

using namespace engine;

void BallThrowTest::Start() {
    transform().SetLocalScale(Vector3(scale));
    auto& registry = gameObject().AddComponent<Orvane::Helpers::CollisionRegistry>();
    registry.OnEnterCollision.Add([](const Collision& collision) {
        GameObject* other = collision.gameObject();
        Log::Info("BallThrowTest hit {}", other ? other->name() : std::string("(gone)"));
    });
}

void BallThrowTest::Update() {
    auto* input = engine().FindModule<InputModule>();
    if (!input || !input->State().GetKeyDown(KeyCode::T)) return;
    // 51 above the origin plus half the ball's size.
    float height = transform().localScale().x * 0.5f + 50 + 1;
    // Reads the scale that Start set: at 5 the centre goes to 2.5 + 51 = 53.5.
    transform().SetPosition(Vector3(0, height, 0));
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetMass(mass + Random::Range(-1.0f, 1.0f));
        // Acceleration mode leaves mass out of the push, so the random mass changes how hard the
        // ball hits, not how fast it leaves.
        body->AddForce(Vector3(0, 0, 1) * power, ForceMode::Acceleration);
    }
}
