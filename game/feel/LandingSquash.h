#pragma once
// LandingSquash: the swarm's balls squash a little as they land from a trampoline.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/feel/SceneFind.h"

class SwarmController;
class IBall;

#include <cstdint>
#include <unordered_map>
#include <vector>

/// Watches the swarm's balls; when one stops flying its "Display" child is flattened (wider,
/// lower, upright in the world) and springs back to its own scale and turn within `duration`.
/// Only the picture changes: the ball's body, collider and path are untouched.
class LandingSquash : public engine::Component {
public:
    /// How flat a landing makes a ball: 0.7 is 70 % of its height (data: "squash").
    float squash = 0.7f;
    /// Seconds of game time until the ball is round again (data: "duration").
    float duration = 0.25f;

    /// Balls squashing now.
    int Squashing() const { return static_cast<int>(active_.size()); }
    /// Landings seen since the start.
    int Landings() const { return landings_; }

    void Update() override;

private:
    struct Flyer {
        engine::Ref<engine::Transform> ball;
        bool flying = false;
        engine::Ref<engine::Component> owner;  ///< the component that is the ball's IBall
        IBall* behaviour = nullptr;            ///< that component as IBall, valid while `owner` lives
    };
    struct Squash {
        engine::Ref<engine::Transform> display;
        engine::Vector3 scale{1};
        engine::Quaternion rotation{1, 0, 0, 0};
        float t = 0;
    };
    FeelUI::SceneFind<SwarmController> swarm_;
    std::unordered_map<std::uint64_t, Flyer> balls_;  ///< by the ball's handle id
    std::vector<Squash> active_;
    int landings_ = 0;
};
