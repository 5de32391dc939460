#pragma once
// The bot: plays the levels a Flow brings, one frame at a time, with its finger only.
#include "app/autoplay/Finger.h"
#include "app/autoplay/Flow.h"
#include "app/autoplay/LinePlanner.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app::autoplay {

/// What one attempt at a level came to.
struct LevelResult {
    int index = 0;          // the level index, from 0, not wrapped
    std::string name;       // the level template's name ("Level01")
    bool won = false;
    int balls = 0;          // balls when the first reached the finish (0 when lost before it)
    int pinsKnocked = 0, pinsAll = 0;  // giant pins
    float gameSeconds = 0;  // game time from the start to the end of the level
    float wallSeconds = 0;  // real time the attempt took
    std::vector<std::pair<float, int>> trace;  // (game seconds since the start, balls), every tenth of a second

    /// "#1", the level's number as the game shows it.
    std::string Label() const;
    /// One line of the run's listing: index, label, name, won or lost, balls, pins, times.
    std::string Line() const;
};

/// Drives one level attempt after another. Call Frame before each engine step with that step's
/// length; it returns the result of an attempt in the frame the attempt's end is seen.
class Bot {
public:
    /// `careless`: never steers (the straight line down the middle).
    Bot(engine::InputModule& input, bool careless) : finger_(input), careless_(careless) {}

    /// Looks at the game and queues this frame's pointer events.
    std::optional<LevelResult> Frame(engine::Engine& engine, Flow& flow, float frameTime);

    /// Game seconds spent in the current attempt (0 between attempts).
    float AttemptSeconds(engine::Engine& engine) const;
    /// The finger (for the flow's taps and tests).
    Finger& finger() { return finger_; }

private:
    struct Attempt {
        int index = 0;
        std::string name;
        std::unique_ptr<LinePlanner> planner;
        float startTime = -1;   // game time of the first playing frame
        float nextSample = 0;
        int ballsAtFinish = -1;
        bool shot = false;
        float lastAim = -1;     // SHOOT DIR of the last frame
        std::vector<std::pair<float, int>> trace;
        std::chrono::steady_clock::time_point wallStart;
    };

    void Steer(engine::Engine& engine, float frameTime);
    void Aim(engine::Engine& engine);
    LevelResult Finish(engine::Engine& engine, bool won);

    Finger finger_;
    bool careless_;
    std::optional<Attempt> attempt_;
};

} // namespace app::autoplay
