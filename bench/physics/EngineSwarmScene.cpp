/*
 * Builds the grid scene from engine objects and advances it through the engine's own frame step.
 * The constructor sets up the engine, then ground, gates, pins and balls, and hands the balls to
 * one mover component. On a fixed update the mover teleports them along the same sideways curve as
 * the bare Bullet scene, while counter components add the contact callbacks they receive to one
 * global total.
 */
#include "bench/physics/EngineSwarmScene.h"

#include "app/Registration.h"
#include "bench/physics/SwarmBenchScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

namespace swarm_bench {

// Shared by all scenes in the process and never reset here; the step benchmark zeroes it after
// building its scene, so setup contacts are left out.
long long g_heardContacts = 0;

namespace {

using namespace engine;

// Counts beginnings and ends of contacts, so a touch that starts and finishes adds two to the
// total for this object, however long it lasts.
class ContactCounter : public Component {
public:
    void OnCollisionEnter(const Collision&) override { ++g_heardContacts; }
    void OnCollisionExit(const Collision&) override { ++g_heardContacts; }
    void OnTriggerEnter(Collider&) override { ++g_heardContacts; }
    void OnTriggerExit(Collider&) override { ++g_heardContacts; }
};

// The position-driven swarm controller's work: every ball's velocity zeroed, then moved.
class SwarmMover : public Component {
public:
    std::vector<Ref<Rigidbody>> balls;
    int step = 0;
    void FixedUpdate() override {
        // Advanced once per update, not per ball, so the whole swarm shares one sideways move.
        float side = Sideways(step++);
        for (auto& ref : balls) {
            Rigidbody* rb = ref.Get();
            // A reference whose body is gone yields null and is skipped, so the list needs no
            // clean-up.
            if (!rb) continue;
            rb->SetVelocity(Vector3(0));
            Transform& t = rb->transform();
            Vector3 p = t.position();
            // Height is rewritten along with the move, and x stops at 11.5: a ball at 11.4 moving
            // 0.15 ends there, not at 11.55.
            t.SetPosition({ClampX(p.x + side), BALL_RADIUS, p.z + FORWARD});
        }
    }
};

GameObject& Add(Scene& scene, const char* name, int layer, Vector3 at) {
    GameObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    return o;
}

// Zero angular drag matches the bare grid's bodies, which are created without damping.
Rigidbody& Body(GameObject& o) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetAngularDrag(0);
    return rb;
}

} // namespace

EngineSwarmScene::EngineSwarmScene(int n) {
    app::RegisterAllTypes();
    EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    engine_ = std::make_unique<Engine>(config);
    PhysicsModule::Of(*engine_);
    Scene& scene = engine_->sceneManager().CreateScene("Bench");
    GameObject& ground = Add(scene, "Ground", LAYER_TRACK, {0, -0.5f, GroundZ(n)});
    // Sizes here are full lengths where Bullet's box takes halves: 2 * (12 + 4) = 32 wide, the
    // same ground as the bare scene. The gates and pins below follow the same rule.
    ground.AddComponent<BoxCollider>().SetSize({2 * (HALF_WIDTH + 4), 1, GroundLength(n)});
    for (int g = 0; g < GATES; ++g) {
        GameObject& gate = Add(scene, "Gate", LAYER_TRIGGER, {0, 1.5f, GateZ(n, g)});
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize({2 * HALF_WIDTH, 3, 0.5f});
        box.SetIsTrigger(true);
        gate.AddComponent<ContactCounter>();
    }
    for (int p = 0; p < PIN_ROWS * PIN_COLUMNS; ++p) {
        float x, z;
        PinPlace(n, p, x, z);
        GameObject& pin = Add(scene, "Pin", LAYER_PINS, {x, PIN_HEIGHT * 0.5f, z});
        Body(pin);
        auto& shape = pin.AddComponent<CylinderCollider>();
        shape.SetRadius(PIN_RADIUS);
        shape.SetHeight(PIN_HEIGHT);
        pin.AddComponent<ContactCounter>();
    }
    auto& mover = scene.CreateObject("Swarm").AddComponent<SwarmMover>();
    for (int i = 0; i < n; ++i) {
        float x, z;
        BallStart(i, x, z);
        GameObject& ball = Add(scene, "Ball", LAYER_BALL, {x, BALL_RADIUS, z});
        // The mover holds these references for the whole run; a ball not listed here would never
        // be teleported.
        mover.balls.emplace_back(&Body(ball));
        ball.AddComponent<SphereCollider>().SetRadius(BALL_RADIUS);
        ball.AddComponent<ContactCounter>();
    }
    // Place everything and run the first frame's starts, outside the measured steps.
    PhysicsModule::Current()->Flush();
    engine_->Step(0);
}

EngineSwarmScene::~EngineSwarmScene() = default;

void EngineSwarmScene::Step() { engine_->Step(STEP); }

// Uses the bare scene's placement, ten to a row and 1.2 apart, starting at x = -30 and so clear of
// the track. These balls get no counter and are not given to the mover.
void EngineSwarmScene::AddBalls(int count) {
    Scene& scene = *engine_->sceneManager().GetActiveScene();
    for (int i = 0; i < count; ++i) {
        GameObject& ball = Add(scene, "Added", LAYER_BALL,
                               {-30.0f - static_cast<float>(i % 10) * 1.2f, BALL_RADIUS, static_cast<float>(i / 10) * 1.2f});
        Body(ball);
        ball.AddComponent<SphereCollider>();
        added_.emplace_back(&ball);
    }
    // Flushing inside the call makes placing the bodies part of the time the benchmark measures.
    PhysicsModule::Current()->Flush();
}

// Removes the balls of all batches added since the last removal. Objects already destroyed are
// skipped, and clearing the list makes a second call do nothing.
void EngineSwarmScene::RemoveAddedBalls() {
    for (auto& ref : added_)
        if (GameObject* o = ref.Get()) DestroyImmediate(*o);
    added_.clear();
}

} // namespace swarm_bench
