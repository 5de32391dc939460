#include "app/autoplay/Bot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/helpers/FPSDisplay.h"
#include "game/swarm/GiantPin.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/SwarmMovement.h"
#include "game/swarm/SwarmSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app::autoplay {
namespace {

// Game seconds between two samples of the ball count.
constexpr float SAMPLE_EVERY = 0.1f;
// Share of the distance to the wanted x closed per physics step: about a fifth of a second to settle.
constexpr float STEER_GAIN = 0.12f;
// The aim's value for straight ahead, and how old a published aim may be to count.
constexpr float STRAIGHT = 0.5f;
constexpr float FRESH = 0.05f;

// The aim the finish sequence published in this scene's last frame, if it is fresh.
std::optional<float> FreshAim(engine::Engine& engine) {
    auto& values = Orvane::Helpers::FPSDisplay::customValues();
    auto it = values.find("SHOOT DIR");
    if (it == values.end()) return std::nullopt;
    // The timestamp counts from a scene's load, so a value left by an earlier scene can lie ahead
    // of the clock: 12.0 against 1.5 now. The absolute difference rejects that too.
    if (std::abs(it->second.timestamp - engine.time().timeSinceLevelLoad()) > FRESH) return std::nullopt;
    try {
        return std::stof(it->second.value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::string LevelResult::Label() const { return fmt::format("#{}", index + 1); }

std::string LevelResult::Line() const {
    // Only what the seed decides: a seeded run prints the same lines every time.
    return fmt::format("{:>3}  {:<4} {:<9} {:<4} {:>5} balls  {:>2}/{:<2} pins  {:>5.1f} s", index, Label(), name,
                       won ? "won" : "lost", balls, pinsKnocked, pinsAll, gameSeconds);
}

float Bot::AttemptSeconds(engine::Engine& engine) const {
    // Stays 0 through menus and loading, as startTime is -1 until the first playing frame.
    if (!attempt_ || attempt_->startTime < 0) return 0;
    return engine.time().time() - attempt_->startTime;
}

std::optional<LevelResult> Bot::Frame(engine::Engine& engine, Flow& flow, float frameTime) {
    const Phase phase = flow.Current(engine);
    if (phase == Phase::LOADING) {
        finger_.Lift();
        return std::nullopt;
    }
    // The end phases are left out because they last for several frames: a new attempt opened there
    // would be finished at once and counted as a second result.
    if (!attempt_ && phase != Phase::WON && phase != Phase::LOST) {
        attempt_ = Attempt{};  // not emplace(): clang cannot default-construct a nested struct with member initialisers there
        attempt_->wallStart = std::chrono::steady_clock::now();
    }
    // The level is known once it is loaded, which may be after the menu's tap.
    if (attempt_ && !attempt_->planner && phase != Phase::WON && phase != Phase::LOST) {
        if (const engine::GameObject* level = flow.LevelRoot(engine)) {
            const engine::GameObject* original = flow.LevelTemplate(engine);
            // Index and name are kept now, since the game's flow answers from the stored progress
            // once the level is no longer being played.
            attempt_->index = flow.LevelIndex(engine);
            attempt_->name = original ? original->name() : std::string("?");
            attempt_->planner = std::make_unique<LinePlanner>(ReadTrack(*level, original), SwarmSettings::Of(engine).maxBalls);
        }
    }
    switch (phase) {
    case Phase::LOADING:
        break;
    case Phase::WAITING:
        flow.Start(engine, finger_);
        break;
    case Phase::PLAYING:
        Steer(engine, frameTime);
        break;
    case Phase::FINISHING:
        Aim(engine);
        break;
    case Phase::WON:
    case Phase::LOST: {
        std::optional<LevelResult> result;
        // The first frame of an end phase takes the result, and Finish clears the attempt, so the
        // frames after it go to Continue.
        if (attempt_) result = Finish(engine, phase == Phase::WON);
        else flow.Continue(engine, finger_);
        return result;
    }
    }
    return std::nullopt;
}

void Bot::Steer(engine::Engine& engine, float frameTime) {
    Attempt& a = *attempt_;
    const float now = engine.time().time();
    if (a.startTime < 0) a.startTime = now, a.nextSample = now;
    SwarmController* swarm = engine.sceneManager().FindObjectOfType<SwarmController>();
    if (!swarm) return;
    const SwarmView view = ViewOf(*swarm);
    // Sampling comes before the careless check, so both manners of play leave a trace. Adding to
    // nextSample instead of to `now` keeps the samples from drifting with the frame length.
    if (now >= a.nextSample) {
        a.trace.emplace_back(now - a.startTime, swarm->BallCount());
        a.nextSample += SAMPLE_EVERY;
    }
    if (careless_ || !a.planner || view.count == 0) {
        finger_.Lift();
        return;
    }
    const auto* movement = engine.sceneManager().FindObjectOfType<SwarmMovementController>();
    const float multiplier = movement ? movement->inputMultiplier : 560;
    const float target = a.planner->Target(view);
    const float error = target - view.x;
    // With an error of 1.0 the finger is asked for 0.12 units per physics step, leaving 0.88, so
    // the swarm eases in and slows as it nears the line.
    finger_.Steer(error * STEER_GAIN, frameTime, multiplier);
}

void Bot::Aim(engine::Engine& engine) {
    Attempt& a = *attempt_;
    // Taken once, in the first finishing frame; -1 means the finish has not been reached, which
    // Finish relies on.
    if (a.ballsAtFinish < 0) {
        SwarmController* swarm = engine.sceneManager().FindObjectOfType<SwarmController>();
        a.ballsAtFinish = swarm ? swarm->BallCount() : 0;
        if (a.startTime >= 0) a.trace.emplace_back(engine.time().time() - a.startTime, a.ballsAtFinish);
    }
    if (a.shot) {
        finger_.Lift();
        return;
    }
    const std::optional<float> aim = FreshAim(engine);
    if (!aim) {
        finger_.Lift();
        // Forgetting the last aim keeps a step from being measured across the gap when the aim
        // returns.
        a.lastAim = -1;
        return;
    }
    // The tap is seen in the coming frame, whose aim is one swing step on from this one's.
    const float step = a.lastAim >= 0 ? *aim - a.lastAim : 0;
    a.lastAim = *aim;
    // A zero step is a first reading or a still aim, and one above 0.1 is a jump, so neither
    // predicts the next frame. A held finger must be lifted first, as Tap would only lift it and
    // the shot would be marked as taken.
    if (step == 0 || std::abs(step) > 0.1f || finger_.Held()) {
        finger_.Lift();
        return;
    }
    // Half a step is enough for a steady swing not to skip the middle. With a step of 0.03, an aim
    // of 0.46 predicts 0.49, within 0.015 of 0.5, and taps; 0.43 predicts 0.46 and waits.
    if (std::abs(*aim + step - STRAIGHT) <= std::abs(step) * 0.5f) {
        finger_.Tap();
        a.shot = true;
    }
}

LevelResult Bot::Finish(engine::Engine& engine, bool won) {
    Attempt& a = *attempt_;
    finger_.Lift();
    LevelResult r;
    r.index = a.index;
    r.name = a.name;
    r.won = won;
    r.balls = won ? std::max(0, a.ballsAtFinish) : 0;
    // A loss after the finish was reached keeps its ball count; a loss before it reports 0.
    if (!won && a.ballsAtFinish >= 0) r.balls = a.ballsAtFinish;
    for (const GiantPin* pin : engine.sceneManager().FindObjectsOfType<GiantPin>(true)) {
        ++r.pinsAll;
        if (!pin->IsStanding()) ++r.pinsKnocked;
    }
    const float now = engine.time().time();
    r.gameSeconds = a.startTime >= 0 ? now - a.startTime : 0;
    r.wallSeconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - a.wallStart).count();
    // Closes the trace at zero balls when the swarm was lost on the way.
    if (!won && a.ballsAtFinish < 0 && a.startTime >= 0) a.trace.emplace_back(r.gameSeconds, 0);
    r.trace = std::move(a.trace);
    attempt_.reset();
    return r;
}

} // namespace app::autoplay
