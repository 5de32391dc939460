/*
 * Turns a ball's contact into a knocked pin within one handler. Both layer checks come before the
 * first change, so a contact that is ignored or throws leaves pin and ball as they were.
 */
#include "game/swarm/Pin.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/helpers/SceneTools.h"
#include "game/swarm/BallOf.h"

void Pin::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    engine::Layers& layers = engine().layers();
    if (layers.LayerToName(other->layer()) != "Ball") return;
    int broken = layers.NameToLayer("PinsBroken");
    if (broken < 0) throw engine::EngineError("The project has no layer PinsBroken for the pin '" + gameObject().name() + "'");
    SceneTools::SetLayerRecursively(gameObject(), broken);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        engine::Vector2 c = engine::Random::insideUnitCircle();
        // x and z come from inside a unit circle and y is fixed at 1, so the push leans at most 45
        // degrees from straight up.
        rb->AddForce(engine::Vector3(c.x, 1, c.y) * 500.0f, engine::ForceMode::Acceleration);
        rb->AddTorque(engine::Random::onUnitSphere() * 250.0f, engine::ForceMode::Acceleration);
    }
    BallOf(*other).Destroy();
    knocked_ = true;
}
