// CollisionRegistry: the order of set update and event, the layer-mask rule and the argument errors,
// first with notifications handed in directly, then with real contacts of the physics.
#include "framework/helpers/CollisionRegistry.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::Helpers {
namespace {

using engine::BoxCollider;
using engine::Collision;
using engine::GameObject;
using engine::SphereCollider;

// Sets up an object with a registry at the origin, plus helpers that make other colliders and the
// notifications about them. Tests can then call the registry's handlers directly, without waiting
// for the physics. The order of the members matters, as each initialiser uses the ones before it.
struct Fixture {
    // The comma expression registers the types and yields 0. Being the first member, it runs
    // before the context and the components below are created.
    int registered = (engine::RegisterPhysicsTypes(), RegisterCollisionRegistryType(), 0);
    testing_support::TestContext ctx;
    engine::Scene& scene = ctx.scene();
    GameObject& self = scene.CreateObject("Self");
    CollisionRegistry& registry = self.AddComponent<CollisionRegistry>();

    engine::Collider& Other(const char* name, int layer, bool trigger) {
        GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        // The position grows with the number of objects in the scene, ten units apart and far from
        // the origin, so that the colliders don't touch each other or Self by accident.
        o.transform().SetPosition({100.0f + static_cast<float>(scene.objectCount()) * 10, 0, 0});
        auto& c = o.AddComponent<BoxCollider>();
        c.SetIsTrigger(trigger);
        return c;
    }
    // Fills in just the collider; the rest of the notification keeps its defaults.
    static Collision With(engine::Collider& c) {
        Collision collision;
        collision.collider = &c;
        return collision;
    }
};

// The handlers query the registry from inside the event, which is the one moment when the order of
// set update and event can be observed.
TEST(CollisionRegistry, CollisionStartAndEndUpdateTheSetThenRaiseInOrder) {
    Fixture f;
    auto& wall = f.Other("Wall", 3, false);
    std::vector<std::string> seen;
    f.registry.OnEnterCollision.Add([&](const Collision& c) {
        seen.push_back("enter");
        EXPECT_TRUE(f.registry.HasContactWithCollider(*c.collider)) << "the set is updated first";
    });
    f.registry.OnExitCollision.Add([&](const Collision& c) {
        seen.push_back("exit");
        EXPECT_FALSE(f.registry.HasContactWithCollider(*c.collider));
    });
    // Hands in the notification that the physics would otherwise send at the start of a contact.
    f.registry.OnCollisionEnter(Fixture::With(wall));
    EXPECT_TRUE(f.registry.HasContactWithAnything());
    f.registry.OnCollisionExit(Fixture::With(wall));
    EXPECT_FALSE(f.registry.HasContactWithAnything());
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

// Triggers work the other way round from collisions: the event comes first and the set changes
// afterwards. A listener therefore sees false while entering and true while leaving.
TEST(CollisionRegistry, TriggerListenersSeeTheSetAsItWasBefore) {
    Fixture f;
    auto& gate = f.Other("Gate", 0, true);
    std::vector<bool> inside;
    f.registry.OnEnterTrigger.Add([&](engine::Collider& c) { inside.push_back(f.registry.IsInTrigger(c)); });
    f.registry.OnExitTrigger.Add([&](engine::Collider& c) { inside.push_back(f.registry.IsInTrigger(c)); });
    f.registry.OnTriggerEnter(gate);
    EXPECT_TRUE(f.registry.IsInTrigger(gate));
    EXPECT_FALSE(f.registry.HasContactWithAnything()) << "a trigger overlap is no contact";
    f.registry.OnTriggerExit(gate);
    EXPECT_FALSE(f.registry.IsInTrigger(gate));
    EXPECT_EQ(inside, (std::vector<bool>{false, true}));
}

// A mask has one bit per layer, and a single touched object whose layer bit is set is enough for a
// match.
TEST(CollisionRegistry, LayerMaskTestsTheLayersOfTheTouchedObjects) {
    Fixture f;
    auto& onFive = f.Other("Five", 5, false);
    // Even the mask with every bit set finds nothing while the set is empty.
    EXPECT_FALSE(f.registry.HasContactWithLayerMask(-1)) << "nothing touched";
    f.registry.OnCollisionEnter(Fixture::With(onFive));
    EXPECT_FALSE(f.registry.HasContactWithLayerMask(0));
    EXPECT_TRUE(f.registry.HasContactWithLayerMask(-1));
    EXPECT_EQ(f.registry.HasContactWithLayerMask(-1), f.registry.HasContactWithAnything());
    EXPECT_TRUE(f.registry.HasContactWithLayerMask(1 << 5));
    // Every layer but 5 is set, so the one touched object doesn't match.
    EXPECT_FALSE(f.registry.HasContactWithLayerMask(~(1 << 5)));
    auto& onThirtyOne = f.Other("ThirtyOne", 31, false);
    f.registry.OnCollisionEnter(Fixture::With(onThirtyOne));
    // Layer 31 is the sign bit, so its mask is a negative number; the test must look at the bit
    // and not at whether the value is above zero.
    EXPECT_TRUE(f.registry.HasContactWithLayerMask(std::int32_t(0x80000000u)));
}

// Contacts are held as a set and not counted: two starts for the same collider need just one end.
TEST(CollisionRegistry, SetsFollowOnlyStartsAndEnds) {
    Fixture f;
    auto& wall = f.Other("Wall", 0, false);
    auto& other = f.Other("Other", 0, false);
    f.registry.OnCollisionEnter(Fixture::With(wall));
    f.registry.OnCollisionEnter(Fixture::With(wall));
    EXPECT_EQ(f.registry.currentColliders.size(), 1u) << "a second start leaves one entry";
    f.registry.OnCollisionExit(Fixture::With(other));
    EXPECT_EQ(f.registry.currentColliders.size(), 1u) << "an end for a stranger changes nothing";
    // Destroying the object directly sends the registry no end notification, so the entry remains.
    // Code that reads the set can't take an entry as proof that the collider still exists.
    engine::DestroyImmediate(wall.gameObject());
    EXPECT_TRUE(f.registry.HasContactWithAnything()) << "removed without an end, it stays";
}

// Each query accepts one kind of collider and throws for the other, so a mixed-up call can't pass
// for a plain "no contact".
TEST(CollisionRegistry, WrongKindOfColliderIsAnArgumentError) {
    Fixture f;
    auto& gate = f.Other("Gate", 0, true);
    auto& wall = f.Other("Wall", 0, false);
    try {
        f.registry.HasContactWithCollider(gate);
        ADD_FAILURE() << "a trigger was accepted";
    } catch (const engine::ArgumentOutOfRange& e) {
        // The message is searched for the text instead of compared as a whole, so the exception
        // may add more around it.
        EXPECT_NE(std::string(e.what()).find("Provided collider is trigger and can't collide with anything"),
                  std::string::npos);
    }
    try {
        f.registry.IsInTrigger(wall);
        ADD_FAILURE() << "a solid collider was accepted";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_NE(std::string(e.what()).find("Provided collider is not a trigger"), std::string::npos);
    }
}

// Drops a sphere through a trigger box onto the ground, so that both sets are filled by the
// physics itself.
TEST(CollisionRegistry, FollowsRealContactsOfItsObject) {
    Fixture f;
    GameObject& ground = f.scene.CreateObject("Ground");
    // The ground box is 1 high and centred at -0.5, which puts its top at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    GameObject& gate = f.scene.CreateObject("Gate");
    gate.SetLayer(f.ctx.engine().layers().NameToLayer("Trigger"));
    auto& gateBox = gate.AddComponent<BoxCollider>();
    gateBox.SetIsTrigger(true);
    // Left at the origin, the box reaches from -2 to 2 on each axis, so the object starting at y =
    // 1.5 is inside it from the beginning.
    gateBox.SetSize({4, 4, 4});
    f.self.transform().SetPosition({0, 1.5f, 0});
    f.self.AddComponent<engine::Rigidbody>();
    f.self.AddComponent<SphereCollider>();
    // Three steps of 0.02 s are enough for the overlap to be reported, but too few for the sphere
    // to land.
    f.ctx.Step(3, 0.02f);
    EXPECT_TRUE(f.registry.IsInTrigger(gateBox)) << "the Default layer triggers with everything";
    EXPECT_FALSE(f.registry.HasContactWithAnything());
    // Two more seconds let the sphere fall and come to rest on the ground.
    f.ctx.Step(100, 0.02f);
    EXPECT_TRUE(f.registry.HasContactWithCollider(*ground.GetComponent<BoxCollider>()));
    // The ground was never given a layer, so it matches bit 0.
    EXPECT_TRUE(f.registry.HasContactWithLayerMask(1 << 0));
}

} // namespace
} // namespace Orvane::Helpers
