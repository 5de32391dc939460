// The Box2D side of the 2D module: slots of bodies, fixtures and joints, the layer filter.
#include "engine/physics2d/internal/Box2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

// Owns the Box2D objects and hands out slot numbers for them, reusing freed slots before growing
// the vectors; slot 0 stays reserved for none, so the first body gets slot 1. The world calls back
// into this object to filter pairs and to report joints that die with a body. The default body
// definition is static, which makes ground a fixed anchor.
Physics2DModule::Impl::Impl(const CollisionLayers& l) : layers(l) {
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

std::uint32_t Physics2DModule::Impl::NewBody(const b2BodyDef& def) {
    std::uint32_t slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies.size());
        bodies.emplace_back();
    }
    bodies[slot].body = world.CreateBody(&def);
    return slot;
}

void Physics2DModule::Impl::FreeBody(std::uint32_t slot) {
    // Freeing slot 0 or an already freed slot does nothing, so a number cannot enter the free list
    // twice and be given to two bodies.
    if (!slot || !bodies[slot].body) return;
    // Box2D also destroys the attached fixtures and joints here, and reports each joint to
    // SayGoodbye.
    world.DestroyBody(bodies[slot].body);
    bodies[slot].body = nullptr;
    freeBodies.push_back(slot);
}

std::uint32_t Physics2DModule::Impl::NewShapes(std::uint32_t body) {
    std::uint32_t slot;
    if (!freeShapes.empty()) {
        slot = freeShapes.back();
        freeShapes.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(shapes.size());
        shapes.emplace_back();
    }
    shapes[slot] = ShapeSlot{{}, body, true};
    return slot;
}

void Physics2DModule::Impl::FreeShapes(std::uint32_t slot) {
    if (!slot || !shapes[slot].used) return;
    // When the body is already gone its fixtures went with it, and only the slot is recycled. Free
    // the shapes before their body's slot is reused, since the lookup knows the body by slot
    // alone.
    if (b2Body* b = Body(shapes[slot].body))
        for (b2Fixture* f : shapes[slot].fixtures) b->DestroyFixture(f);
    shapes[slot] = ShapeSlot{};
    freeShapes.push_back(slot);
}

std::uint32_t Physics2DModule::Impl::NewJoint(const b2JointDef& def) {
    std::uint32_t slot;
    if (!freeJoints.empty()) {
        slot = freeJoints.back();
        freeJoints.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(joints.size());
        joints.emplace_back();
    }
    joints[slot] = {world.CreateJoint(&def), true};
    return slot;
}

void Physics2DModule::Impl::FreeJoint(std::uint32_t slot) {
    if (!slot || !joints[slot].used) return;
    // The pointer is null if the joint died with one of its bodies; destroying it again would be a
    // double free.
    if (joints[slot].joint) world.DestroyJoint(joints[slot].joint);
    joints[slot] = JointSlot{};
    freeJoints.push_back(slot);
}

bool Physics2DModule::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ca = Unpack<Collider2D>(a->GetUserData().pointer);
    auto* cb = Unpack<Collider2D>(b->GetUserData().pointer);
    // A fixture whose collider can no longer be found touches nothing.
    if (!ca || !cb) return false;
    return layers.Collides(ca->gameObject().layer(), cb->gameObject().layer());
}

void Physics2DModule::Impl::SayGoodbye(b2Joint* joint) {
    // Only the pointer is cleared; the slot stays used until its owner calls FreeJoint, so it
    // cannot be reassigned while still held.
    for (auto& s : joints)
        if (s.joint == joint) s.joint = nullptr;
}

} // namespace engine
