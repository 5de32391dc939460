#pragma once
// Where the bot wants the swarm: the line through the track that a careful player takes.
#include "app/autoplay/TrackMap.h"

#include <vector>

class SwarmController;

namespace app::autoplay {

/// The swarm as the bot sees it in one frame.
struct SwarmView {
    int count = 0;
    float x = 0;               // the centre's x (average position)
    float minX = 0, maxX = 0;  // its sides (a few strays left out)
    float front = 0, rear = 0; // the foremost and the hindmost ball's z
};

/// Reads the swarm's balls into a view; an empty view (count 0) when it has none.
SwarmView ViewOf(const ::SwarmController& swarm);

/// Chooses, every frame, the x the swarm's centre should head for: the better gate of the next
/// pair for the count it has then, out of destroyer zones, onto side trampolines before pits,
/// through the widest gap of a pin row, and away from the sliders and spinners it will meet.
class LinePlanner {
public:
    /// `maxBalls`: the most balls a gate can make (the project's limit).
    LinePlanner(TrackMap map, int maxBalls);

    /// The wanted centre x for the swarm in `view`. When the swarm should press against a wall, a
    /// little more than its side can reach (the movement's limit holds it at the wall).
    float Target(const SwarmView& view) const;

    /// The map being played.
    const TrackMap& map() const { return map_; }

private:
    bool Passed(const TrackFeature& f, const SwarmView& view) const;
    float Cost(const TrackFeature& f, const SwarmView& view, float x) const;

    TrackMap map_;
    int maxBalls_;
};

} // namespace app::autoplay
