#pragma once
// Moving averages of an object's world position and rotation over its last frames, for followers
// that should track a jittery object smoothly without a spring.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <deque>

namespace Orvane::Helpers {

/// Samples its object's world position and rotation once per frame into two bounded histories.
class SmoothedTransform : public engine::Component {
public:
    /// Each history starts with one sample: where the object is now.
    void Start() override;
    /// Appends this frame's sample, then drops the oldest beyond each history's length.
    void Update() override;

    /// The mean of the newest `steps` positions (all when fewer are held). With no sample taken
    /// (`steps` < 1 or an empty history) every component is 0/0, not a number.
    engine::Vector3 GetSmoothedPosition(int steps) const;
    /// The running quaternion mean of the newest `steps` rotations. One rotation held: that one,
    /// whatever `steps`. Otherwise every sample is brought to the newest one's side and the sum is
    /// scaled by the inverse squared length: the mean rotation with every component's sign reversed,
    /// of length near 1 (normalise it if you need a unit quaternion). None taken: the identity.
    engine::Quaternion GetSmoothedRotation(int steps) const;

    /// The most positions kept (scene data; usually 30).
    int positionHistoryLength = 30;
    /// The most rotations kept (scene data; usually 30).
    int quaternionHistoryLength = 30;
    /// Both histories: each kept entry is walked every frame.
    static constexpr engine::Range HISTORY_LENGTH_RANGE{1, 1000};
    /// World positions, oldest first.
    std::deque<engine::Vector3> posHistory;
    /// World rotations, oldest first.
    std::deque<engine::Quaternion> quatHistory;

private:
    static engine::Quaternion AverageQuaternion(engine::Vector4& cumulative, engine::Quaternion newRotation,
                                                const engine::Quaternion& firstRotation, int addAmount);
    static engine::Quaternion NormalizeQuaternion(float x, float y, float z, float w);
    static engine::Quaternion InverseSignQuaternion(const engine::Quaternion& q);
    static bool AreQuaternionsClose(const engine::Quaternion& q1, const engine::Quaternion& q2);
};

} // namespace Orvane::Helpers
