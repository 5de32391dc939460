#pragma once
// LandingSquash: the swarm's balls squash a little as they land from a trampoline.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/feel/SceneFind.h"

class SwarmController;

#include <cstdint>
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
    // What a ball was last frame, by its transform's slot in the object table: a swarm of
    // thousands is looked up by index, and a slot reused by another object shows by its generation.
    struct Seen {
        std::uint32_t generation = 0;  ///< 0: no ball seen in this slot yet
        bool flying = false;
    };
    struct Squash {
        engine::Ref<engine::Transform> display;
        engine::Vector3 scale{1};
        engine::Quaternion rotation{1, 0, 0, 0};
        float t = 0;
    };
    FeelUI::SceneFind<SwarmController> swarm_;
    std::vector<Seen> seen_;
    std::vector<Squash> active_;
    int landings_ = 0;
};
