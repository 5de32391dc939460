#pragma once
// Private to engine/physics2d: the Box2D objects behind Physics2DModule. Components of this folder
// reach their bodies through the slots here; nothing outside the folder includes it.
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics2d/Physics2DModule.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
/// Fixtures carry their collider's handle id, so a query finds the collider in one step.
#if UINTPTR_MAX > 0xffffffffu
inline std::uintptr_t Pack(const Object& o) {
    ObjectId id = o.Id();
    return (std::uintptr_t(id.index) << 32) | id.generation;
}
template <class T> T* Unpack(std::uintptr_t user) {
    return static_cast<T*>(ObjectTable::Instance().Find({std::uint32_t(user >> 32), std::uint32_t(user)}));
}
#else
// With 32-bit pointers (WebAssembly) the id is squeezed: a 22-bit slot index and the low 10 bits of
// the generation, checked against the slot's current tenant.
inline constexpr std::uint32_t PACKED_GENERATION_BITS = 10;
inline std::uintptr_t Pack(const Object& o) {
    ObjectId id = o.Id();
    if (id.index >= (1u << (32 - PACKED_GENERATION_BITS))) throw InvalidOperation("too many objects for a 2D collider's id");
    return (std::uintptr_t(id.index) << PACKED_GENERATION_BITS) | (id.generation & ((1u << PACKED_GENERATION_BITS) - 1));
}
template <class T> T* Unpack(std::uintptr_t user) {
    const ObjectId id = ObjectTable::Instance().CurrentId(std::uint32_t(user >> PACKED_GENERATION_BITS));
    if ((id.generation & ((1u << PACKED_GENERATION_BITS) - 1)) != (user & ((1u << PACKED_GENERATION_BITS) - 1))) return nullptr;
    return static_cast<T*>(ObjectTable::Instance().Find(id));
}
#endif
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

struct Physics2DModule::Impl : b2ContactFilter, b2DestructionListener {
    explicit Impl(const CollisionLayers& l);

    CollisionLayers layers;
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ground = nullptr;  // the world's anchor for joints tied to a point

    struct BodySlot { b2Body* body = nullptr; };
    struct ShapeSlot {
        std::vector<b2Fixture*> fixtures;
        std::uint32_t body = 0;
        bool used = false;
    };
    struct JointSlot { b2Joint* joint = nullptr; bool used = false; };
    std::vector<BodySlot> bodies{1};  // slot 0 is none
    std::vector<std::uint32_t> freeBodies;
    std::vector<ShapeSlot> shapes{1};
    std::vector<std::uint32_t> freeShapes;
    std::vector<JointSlot> joints{1};
    std::vector<std::uint32_t> freeJoints;

    std::uint32_t NewBody(const b2BodyDef& def);
    void FreeBody(std::uint32_t slot);
    std::uint32_t NewShapes(std::uint32_t body);
    void FreeShapes(std::uint32_t slot);
    std::uint32_t NewJoint(const b2JointDef& def);
    void FreeJoint(std::uint32_t slot);
    b2Body* Body(std::uint32_t slot) const { return slot ? bodies[slot].body : nullptr; }

    /// Pairs collide when the layer matrix says their objects' layers do.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    /// Box2D takes a body's joints with it: forget them.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

/// Convex pieces (triangles) of a simple polygon, counter-clockwise; degenerate ones are left out.
std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& outline);

} // namespace engine
