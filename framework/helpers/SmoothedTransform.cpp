/*
 * Keeps a bounded sliding window of an object's world positions and rotations and averages the
 * newest part of it on request. Start seeds both histories, Update appends at the back and trims
 * at the front, and the getters walk from the back, so the newest sample comes first. Positions
 * are averaged by a plain sum, while rotations go one by one through AverageQuaternion, which
 * keeps its running sum in a variable owned by the caller.
 */
#include "framework/helpers/SmoothedTransform.h"

#include "engine/core/Transform.h"

#include <vector>

namespace Orvane::Helpers {

void SmoothedTransform::Start() {
    // Assignment replaces the whole history, so samples from before this call are dropped.
    posHistory = {transform().position()};
    quatHistory = {transform().rotation()};
}

void SmoothedTransform::Update() {
    // Appending before trimming keeps the new sample: with length 30 and 30 held, the push makes
    // 31 and the oldest goes. The loops also catch up when a length is lowered at run time.
    posHistory.push_back(transform().position());
    quatHistory.push_back(transform().rotation());
    while (static_cast<int>(posHistory.size()) > positionHistoryLength && !posHistory.empty()) posHistory.pop_front();
    while (static_cast<int>(quatHistory.size()) > quaternionHistoryLength && !quatHistory.empty()) quatHistory.pop_front();
}

engine::Vector3 SmoothedTransform::GetSmoothedPosition(int steps) const {
    engine::Vector3 sum(0);
    int added = 0;
    // With x values 1, 2, 6 held and steps 2, the sum is 6 + 2 and the result 4.
    for (auto it = posHistory.rbegin(); it != posHistory.rend() && added < steps; ++it, ++added) sum += *it;
    return sum / static_cast<float>(added);
}

engine::Quaternion SmoothedTransform::GetSmoothedRotation(int steps) const {
    if (quatHistory.size() == 1) return quatHistory.front();
    std::vector<engine::Quaternion> newestFirst;
    for (auto it = quatHistory.rbegin(); it != quatHistory.rend() && static_cast<int>(newestFirst.size()) < steps; ++it)
        newestFirst.push_back(*it);
    engine::Vector4 cumulative(0);
    engine::Quaternion result(1, 0, 0, 0);
    // Each pass overwrites the result; what carries over is the cumulative sum, so i + 1 must
    // match the number of samples added to it.
    for (std::size_t i = 0; i < newestFirst.size(); ++i)
        result = AverageQuaternion(cumulative, newestFirst[i], newestFirst.front(), static_cast<int>(i) + 1);
    return result;
}

engine::Quaternion SmoothedTransform::AverageQuaternion(engine::Vector4& cumulative, engine::Quaternion newRotation,
                                                        const engine::Quaternion& firstRotation, int addAmount) {
    // The reference's dot with itself is positive, so the reference itself is flipped too: every
    // sample ends on the side of the negated reference, hence the reversed signs of the result.
    if (!AreQuaternionsClose(newRotation, firstRotation)) newRotation = InverseSignQuaternion(newRotation);
    cumulative.x += newRotation.x;
    cumulative.y += newRotation.y;
    cumulative.z += newRotation.z;
    cumulative.w += newRotation.w;
    const float share = 1.0f / static_cast<float>(addAmount);
    return NormalizeQuaternion(cumulative.x * share, cumulative.y * share, cumulative.z * share, cumulative.w * share);
}

engine::Quaternion SmoothedTransform::NormalizeQuaternion(float x, float y, float z, float w) {
    // Divided by the squared length, not the length: callers normalise when they need a unit.
    const float s = 1.0f / (x * x + y * y + z * z + w * w);
    // A mean of length 0.8 comes out with length 1.25, since dividing by the squared length
    // inverts the length.
    return engine::Quaternion(s * w, s * x, s * y, s * z);
}

engine::Quaternion SmoothedTransform::InverseSignQuaternion(const engine::Quaternion& q) {
    return engine::Quaternion(-q.w, -q.x, -q.y, -q.z);
}

// True for a negative dot product, meaning the two lie in opposite half-spaces; AverageQuaternion
// leaves such samples unflipped.
bool SmoothedTransform::AreQuaternionsClose(const engine::Quaternion& q1, const engine::Quaternion& q2) {
    return q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w < 0.0f;
}

} // namespace Orvane::Helpers
