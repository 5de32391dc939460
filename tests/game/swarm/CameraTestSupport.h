#pragma once
// What the camera tests share: finite checks, vector comparison, and a gameplay scene whose
// main camera rides the springs with the swarm follower beside it.
#include "engine/core/Transform.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/GameplayCameraController.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace camera_testing {

using engine::Vector3;

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A gameplay scene with injection, a main camera on springs and the swarm follower.
inline constexpr const char* FOLLOW_SCENE = R"(
  {"name": "Installer", "components": [{"type": "SwarmTestInstaller"}]},
  {"name": "Input", "components": [{"type": "InputManager"}]},
  {"name": "Main Camera", "components": [{"type": "Camera"},
    {"type": "CameraController", "AngularFrequency": 4, "Damping": 0.7, "LAAngularFrequency": 3, "LADamping": 0.9}]},
  {"name": "Follower", "components": [{"type": "GameplayCameraController",
    "offset": [2, 8, -12], "lookAtOffset": [0, 3, 1]}]})";

// One world of FOLLOW_SCENE with handles on its camera parts.
struct FollowWorld {
    swarm_testing::SwarmWorld world{FOLLOW_SCENE};
    CameraController& springs = *world.Find("Main Camera").GetComponent<CameraController>();
    GameplayCameraController& follower = *world.Find("Follower").GetComponent<GameplayCameraController>();
    engine::Transform& camera = world.Find("Main Camera").transform();
};

} // namespace camera_testing
