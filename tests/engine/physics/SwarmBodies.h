#pragma once
// The bodies the swarm pass's tests build: balls on the swarm layer and boxes that hold them.
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace engine::swarm_testing {

/// The swarm layer and the obstacles' layer.
inline constexpr int BALL = 8, OBSTACLE = 12;

/// Layers where the balls meet each other and the obstacles, and nothing else meets anything.
inline CollisionLayers SwarmLayers() {
    CollisionLayers l;
    for (int a = 0; a < LAYER_COUNT; ++a)
        for (int b = 0; b < LAYER_COUNT; ++b) {
            l.SetCollides(a, b, false);
            l.SetTriggers(a, b, false);
        }
    l.SetCollides(BALL, BALL, true);
    l.SetCollides(BALL, OBSTACLE, true);
    return l;
}

/// A free ball of radius 0.5 on the swarm layer, without gravity unless asked; `constraints` as
/// BodyDesc's.
inline BodyId AddBall(PhysicsWorld& world, Vector3 at, std::uint64_t user,
                      std::uint8_t constraints = CONSTRAINTS_NONE, bool gravity = false) {
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.layer = BALL;
    d.position = at;
    d.useGravity = gravity;
    d.constraints = constraints;
    BodyId id = world.CreateBody(d);
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = 0.5f;
    world.AddPart(id, s, user);
    return id;
}

/// A static (or kinematic) box of `size` on the obstacle layer.
inline BodyId AddWall(PhysicsWorld& world, Vector3 at, Vector3 size, std::uint64_t user,
                      Quaternion turn = Quaternion(1, 0, 0, 0), BodyKind kind = BodyKind::Static) {
    BodyDesc wall;
    wall.kind = kind;
    wall.layer = OBSTACLE;
    wall.position = at;
    wall.rotation = turn;
    BodyId id = world.CreateBody(wall);
    ShapeDesc box;
    box.kind = ShapeKind::Box;
    box.size = size;
    world.AddPart(id, box, user);
    return id;
}

} // namespace engine::swarm_testing
