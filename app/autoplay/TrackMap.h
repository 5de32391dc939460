#pragma once
// What the bot knows of a level before it plays it: the gates, hazards and obstacles read from
// the level's components, as a player reads them off the screen.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/swarm/MathOperation.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class BaseBallTrigger;
class Moving;
class Spinning;

namespace app::autoplay {

/// One gate of a pair or a toll: its operation and the x range of its trigger volume.
struct GateInfo {
    MathOperation operation = MathOperation::ADD;
    int value = 0;
    float left = 0, right = 0;            // world x of the volume's sides
    engine::Ref<BaseBallTrigger> trigger; // used once it has activations
};

/// Something on the track the line has to answer. Ranges are world units; the track runs along +z.
struct TrackFeature {
    enum class Kind {
        GATES,      ///< a pair of gates: the better one for the count at hand
        HAZARD,     ///< a destroyer on part of the width: keep out of [left, right]
        LAUNCH,     ///< a trampoline on part of the width before a pit: keep inside [left, right]
        PINS,       ///< a row of pins at `xs`
        MOVER,      ///< a block sliding along x
        SPINNER,    ///< a bar turning about a post
    };
    Kind kind = Kind::GATES;
    float zNear = 0, zFar = 0;  // the feature's extent along the track
    float left = 0, right = 0;  // HAZARD, LAUNCH: the x range; MOVER: the block's half width in `right`
    std::vector<GateInfo> gates;         // GATES: two, left to right
    std::vector<float> xs;               // PINS: the pins' x
    engine::Ref<Moving> mover;           // MOVER
    engine::Ref<engine::Transform> body; // MOVER: the sliding block
    float centre = 0;                    // MOVER: x of the travel's centre; SPINNER: the post's x
    float radius = 0;                    // SPINNER: half the bar's length plus its half thickness
};

/// The features of a level in order along the track.
struct TrackMap {
    std::vector<TrackFeature> features;
    float finishZ = 0;  // the finish line
};

/// Reads the level under `levelRoot` (a clone in a running scene). `templateRoot`, the template it
/// was cloned from, gives the sliders' centres of travel (they move from their first frame on);
/// without it the bot takes the slider's parent's centre line.
TrackMap ReadTrack(const engine::GameObject& levelRoot, const engine::GameObject* templateRoot);

} // namespace app::autoplay
