#include "app/autoplay/LinePlanner.h"

#include "engine/core/Transform.h"
#include "game/swarm/BaseBallTrigger.h"
#include "game/swarm/Constants.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/Moving.h"
#include "game/swarm/SwarmController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::autoplay {
namespace {

constexpr float BALL = Constants::BALL_RADIUS;
constexpr float HALF = Constants::TRACK_HALF_WIDTH;
// A feature this close behind the next one is answered together with it.
constexpr float SAME_STRETCH = 4;
// How far ahead the features after the next one still shape the line.
constexpr float LOOK_AHEAD = 45;
// Room kept between the swarm's side and a pin (a pin is about 0.26 thick; the swarm jostles).
constexpr float PIN_ROOM = 0.6f;
// Sideways units a second the bot counts on when it plans a move (the finger can do more).
constexpr float SIDEWAYS_SPEED = 20;

float Overlap(float a0, float a1, float b0, float b1) { return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0)); }

// The x of a slider's block `seconds` from now: it bounces between the ends of its travel.
float MoverXIn(const TrackFeature& f, float seconds) {
    const Moving* m = f.mover.Get();
    const engine::Transform* body = f.body.Get();
    if (!m || !body || m->length <= 0) return f.centre;
    float u = (body->position().x - f.centre) / m->length + 0.5f + m->direction * m->speed * seconds;
    u = std::fmod(u, 2.0f);
    if (u < 0) u += 2;
    const float p = u > 1 ? 2 - u : u;
    return f.centre + (p - 0.5f) * m->length;
}

} // namespace

SwarmView ViewOf(const ::SwarmController& swarm) {
    SwarmView v;
    std::vector<float> xs;
    for (const auto& ref : swarm.Balls()) {
        const engine::Transform* t = ref.Get();
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 p = t->position();
        xs.push_back(p.x);
        v.front = xs.size() == 1 ? p.z : std::max(v.front, p.z);
        v.rear = xs.size() == 1 ? p.z : std::min(v.rear, p.z);
    }
    v.count = static_cast<int>(xs.size());
    if (xs.empty()) return v;
    v.x = swarm.GetAveragePosition().x;
    std::sort(xs.begin(), xs.end());
    // One or two balls knocked aside should not swing the whole line.
    const std::size_t strays = xs.size() / 50;
    v.minX = xs[strays];
    v.maxX = xs[xs.size() - 1 - strays];
    return v;
}

LinePlanner::LinePlanner(TrackMap map, int maxBalls) : map_(std::move(map)), maxBalls_(maxBalls) {}

bool LinePlanner::Passed(const TrackFeature& f, const SwarmView& view) const {
    if (f.kind == TrackFeature::Kind::GATES) {
        for (const GateInfo& g : f.gates)
            if (const BaseBallTrigger* t = g.trigger.Get(); t && (t->Activations() > 0 || !t->CanBeActivated())) return true;
        // The first ball through decides the pair.
        return view.front > f.zFar + 1;
    }
    return view.rear > f.zFar + BALL;
}

float LinePlanner::Cost(const TrackFeature& f, const SwarmView& view, float x) const {
    const float l = x - (view.x - view.minX) - BALL, r = x + (view.maxX - view.x) + BALL;
    const float density = static_cast<float>(view.count) / std::max(1.0f, r - l);
    switch (f.kind) {
    case TrackFeature::Kind::GATES: {
        int best = 0;
        int results[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            try {
                results[i] = MathBallTrigger::ResultFor(f.gates[i].operation, f.gates[i].value, view.count, maxBalls_);
            } catch (const std::exception&) {
                results[i] = -1;  // a gate that fails changes nothing, which is never better
            }
        }
        if (results[0] == results[1]) return 0;
        best = results[1] > results[0] ? 1 : 0;
        const GateInfo& good = f.gates[best];
        const GateInfo& bad = f.gates[1 - best];
        const float centre = (good.left + good.right) * 0.5f;
        const bool inside = x > good.left + BALL && x < good.right - BALL;
        return (inside ? 0.0f : 50.0f) + 10 * Overlap(l, r, bad.left, bad.right) + 0.05f * std::abs(x - centre);
    }
    case TrackFeature::Kind::HAZARD:
        return density * Overlap(l, r, f.left, f.right);
    case TrackFeature::Kind::LAUNCH:
        // Every ball beside the pad falls into the pit behind it.
        return 3 * density * ((r - l) - Overlap(l, r, f.left + BALL, f.right - BALL));
    case TrackFeature::Kind::PINS: {
        float cost = 0;
        for (float px : f.xs)
            if (px > l - PIN_ROOM && px < r + PIN_ROOM) cost += 1.5f;
        return cost;
    }
    case TrackFeature::Kind::SPINNER:
        return 0.3f * density * Overlap(l, r, f.centre - f.radius - BALL, f.centre + f.radius + BALL);
    case TrackFeature::Kind::MOVER: {
        // Where the block will be while the swarm goes by it, a few moments of the passage.
        const float speed = Constants::MOVE_SPEED;
        const float first = (f.zNear - view.front) / speed, last = (f.zFar - view.rear) / speed;
        float cost = 0;
        constexpr int SAMPLES = 5;
        for (int i = 0; i < SAMPLES; ++i) {
            const float t = std::max(0.0f, first + (last - first) * i / (SAMPLES - 1));
            const float bx = MoverXIn(f, t);
            cost += Overlap(l, r, bx - f.right - BALL, bx + f.right + BALL);
        }
        return 0.3f * density * cost / SAMPLES;
    }
    }
    return 0;
}

float LinePlanner::Target(const SwarmView& view) const {
    std::vector<const TrackFeature*> now, later;
    for (const TrackFeature& f : map_.features) {
        if (Passed(f, view)) continue;
        if (now.empty() || f.zNear < now.front()->zNear + SAME_STRETCH) now.push_back(&f);
        else if (f.zNear < view.front + LOOK_AHEAD && later.size() < 2) later.push_back(&f);
    }
    if (now.empty()) return 0;  // the run to the finish: straight down the middle
    const float wl = view.x - view.minX, wr = view.maxX - view.x;
    float lo = -HALF + wl, hi = HALF - wr;
    if (lo > hi) lo = hi = (lo + hi) * 0.5f;
    constexpr int STEPS = 200;
    std::vector<float> primary(STEPS + 1), secondary(STEPS + 1);
    for (int i = 0; i <= STEPS; ++i) {
        const float x = lo + (hi - lo) * i / STEPS;
        for (const TrackFeature* f : now) primary[i] += Cost(*f, view, x);
        for (const TrackFeature* f : later) secondary[i] += Cost(*f, view, x);
    }
    // A line the swarm cannot reach before it meets the next thing costs what it crosses on the
    // way: a lane on the far side of a pad is no way out once the swarm is beside the pad.
    const float meet = now.front()->zNear;
    const int here = std::clamp(static_cast<int>(std::lround((view.x - lo) / std::max(1e-3f, hi - lo) * STEPS)), 0, STEPS);
    std::vector<float> reached(primary);
    for (int dir : {-1, 1}) {
        float worst = primary[here];
        for (int i = here + dir; i >= 0 && i <= STEPS; i += dir) {
            worst = std::max(worst, primary[i]);
            const float x = lo + (hi - lo) * i / STEPS;
            const float travel = std::abs(x - view.x) / SIDEWAYS_SPEED * Constants::MOVE_SPEED;
            if (view.front + travel > meet) reached[i] = worst;
        }
    }
    primary = reached;
    float best = std::numeric_limits<float>::max();
    for (float c : primary) best = std::min(best, c);
    // Among the lines that answer the next thing (nearly) best, the one that also suits what
    // follows, then the one that needs the least steering.
    const float tolerance = 0.25f + 0.02f * best;
    int chosen = -1;
    float score = std::numeric_limits<float>::max();
    for (int i = 0; i <= STEPS; ++i) {
        if (primary[i] > best + tolerance) continue;
        const float x = lo + (hi - lo) * i / STEPS;
        const float s = primary[i] + 0.2f * secondary[i] + 0.02f * std::abs(x - view.x);
        if (s < score) score = s, chosen = i;
    }
    float target = lo + (hi - lo) * chosen / STEPS;
    // Against a wall: keep pressing, the movement's limit holds the swarm there.
    if (hi > lo && chosen == 0) target -= 1.5f;
    if (hi > lo && chosen == STEPS) target += 1.5f;
    return target;
}

} // namespace app::autoplay
