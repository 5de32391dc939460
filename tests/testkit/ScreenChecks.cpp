/*
 * Checks that a picture of the running game shows the swarm, gates, giant ball, arrow and pins
 * where the scene has them. TakeShot captures the frame; the checks then read positions from the
 * live session, project them to a pixel region and ask Shows whether enough of it has the expected
 * tone. Picture and session must describe the same frame, so no Step may run between TakeShot and
 * its checks. A failed ASSERT leaves only the check it is in, and the calling test carries on.
 */
#include "tests/testkit/ScreenChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/swarm/Constants.h"
#include "game/swarm/GiantPin.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/MathOperation.h"
#include "game/swarm/SwarmController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace testkit {

using testing_support::Region;
using testing_support::Shows;
using testing_support::Tone;

namespace {

// The fourth component of 1 makes the matrix's translation count; with 0 the point would be turned
// and scaled but not moved.
engine::Vector3 WorldPoint(const engine::Transform& t, const engine::Vector3& local) {
    return engine::Vector3(t.localToWorldMatrix() * engine::Vector4(local, 1.0f));
}

// The colour family of a gate's panel: its paint, seen through at about half strength over the track.
Tone GateTone(MathOperation operation) {
    // Subtracting and dividing share the default's red, and so would an operation added later
    // without a case of its own.
    switch (operation) {
    case MathOperation::ADD: return testing_support::Hue(150, 20, 0.2f, 0.35f);
    case MathOperation::MULTIPLY: return testing_support::Hue(205, 10, 0.25f, 0.35f);
    default: return testing_support::Hue(0, 20, 0.2f, 0.35f);
    }
}

} // namespace

bool Shot::Drew(std::string_view part) const {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// When no picture is taken the shot still carries its path, so the checks' traces can name it. The
// texts are read with no frame run since the screenshot, so they belong to the same picture.
Shot TakeShot(GameSession& session, const std::string& name) {
    Shot shot;
    shot.path = BuildPath(name);
    if (!session.Screenshot(shot.path)) return shot;
    shot.image = testing_support::ReadPng(shot.path);
    shot.texts = session.DrawnTexts();
    return shot;
}

Region UIRegion(GameSession& session, std::string_view path) { return testing_support::RegionOf(session.ScreenRect(path)); }

Region ProjectedCube(GameSession& session, const engine::Transform& transform) {
    // The box starts inside out, so the first corner sets all four sides.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks one axis's side: corner 5 (binary 101) is (0.5,
        // -0.5, 0.5). All eight are needed because a turned cube can have any of them outermost on
        // the screen.
        const engine::Vector3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const engine::Vector2 p = session.ScreenPoint(WorldPoint(transform, local));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return testing_support::RegionOf(x0, y0, x1 - x0, y1 - y0);
}

Region InsideBall(GameSession& session, const engine::Vector3& centre, float radius, float fraction) {
    const engine::Vector2 c = session.ScreenPoint(centre);
    // The camera looks down the track: a sideways offset projects at the ball's own distance.
    const engine::Vector2 side = session.ScreenPoint(centre + engine::Vector3(radius, 0, 0));
    // If the centre projects to (300, 400) and the side to (340, 400), the radius is 40 pixels and
    // a fraction of 0.5 gives a half side of 20.
    const float pixels = std::hypot(side.x - c.x, side.y - c.y);
    return testing_support::Around(c.x, c.y, std::max(2, static_cast<int>(pixels * fraction)));
}

Tone BallYellow() { return testing_support::Hue(40, 14, 0.45f, 0.35f); }

Tone PinWhite() { return testing_support::White(165, 50); }

void ExpectCountLabelOverSwarm(GameSession& session, const Shot& shot) {
    SCOPED_TRACE("the ball count over the swarm in " + shot.path);
    SwarmController* swarm = session.Swarm();
    ASSERT_NE(swarm, nullptr);
    const Region pill = UIRegion(session, "FeelHud/SwarmCount/Pill");
    EXPECT_TRUE(Shows(shot.image, pill, testing_support::Dark(120), 0.4f)) << "the dark pill";
    EXPECT_TRUE(Shows(shot.image, pill, testing_support::White(), 0.008f, 0.4f)) << "its white figures";
    const engine::Vector2 centre = session.ScreenPoint(swarm->GetAveragePosition());
    // Screen y grows downwards, so the pill's bottom edge must have the smaller value. Sideways
    // the tolerance is the pill's whole width: one 80 pixels wide may have its middle up to 80
    // pixels from the swarm's centre.
    EXPECT_LE(pill.y + pill.height, centre.y) << "the pill is above the swarm";
    EXPECT_NEAR(pill.x + pill.width / 2.0f, centre.x, pill.width) << "and level with it sideways";
    EXPECT_TRUE(shot.Drew(std::to_string(swarm->BallCount()))) << "the count was drawn";
}

void ExpectSwarmShown(GameSession& session, const Shot& shot) {
    SCOPED_TRACE("the swarm in " + shot.path);
    SwarmController* swarm = session.Swarm();
    ASSERT_NE(swarm, nullptr);
    ASSERT_GT(swarm->BallCount(), 0);
    // A lone ball fills the middle of its disc; a crowd of them most of the middle of the crowd.
    const Region middle = InsideBall(session, swarm->GetAveragePosition(), Constants::BALL_RADIUS, 0.7f);
    EXPECT_TRUE(Shows(shot.image, middle, BallYellow(), 0.3f));
}

void ExpectNextGatesShown(GameSession& session, const Shot& shot, int minGates) {
    SCOPED_TRACE("the next gates in " + shot.path);
    SwarmController* swarm = session.Swarm();
    ASSERT_NE(swarm, nullptr);
    const float swarmZ = swarm->GetAveragePosition().z;
    std::vector<MathBallTrigger*> ahead;
    for (MathBallTrigger* gate : session.engine().sceneManager().FindObjectsOfType<MathBallTrigger>())
        if (gate->transform().position().z > swarmZ + 1) ahead.push_back(gate);
    ASSERT_FALSE(ahead.empty()) << "a gate ahead of the swarm";
    // With the swarm at z 10 and gates at 11, 20, 20 and 35, the gate at 11 is not counted as
    // ahead, nextZ becomes 20, and the one at 35 is skipped below for lying beyond 21.
    float nextZ = std::numeric_limits<float>::max();
    for (MathBallTrigger* gate : ahead) nextZ = std::min(nextZ, gate->transform().position().z);
    int checked = 0;
    for (MathBallTrigger* gate : ahead) {
        if (gate->transform().position().z > nextZ + 1) continue;
        const engine::Transform* panel = gate->transform().Find("Panel");
        ASSERT_NE(panel, nullptr) << gate->gameObject().name();
        // The middle of the panel, clear of its frame and of the edges the track shows through.
        const Region box = ProjectedCube(session, *panel);
        // Cuts a sixth off every side: a box 60 by 30 pixels leaves 40 by 20, starting 10 in and 5
        // down.
        const Region inner{box.x + box.width / 6, box.y + box.height / 6, box.width * 2 / 3, box.height * 2 / 3};
        EXPECT_TRUE(Shows(shot.image, inner, GateTone(gate->Operation()), 0.35f)) << gate->gameObject().name();
        ++checked;
    }
    EXPECT_GE(checked, minGates);
}

void ExpectGiantBallShown(GameSession& session, const Shot& shot) {
    SCOPED_TRACE("the giant ball in " + shot.path);
    engine::GameObject* ball = session.engine().sceneManager().FindObjectByName("GiantBall");
    ASSERT_NE(ball, nullptr);
    const engine::Transform& t = ball->transform();
    // The ball's world scale is taken as its diameter, so a scale of 3 gives a radius of 1.5.
    EXPECT_TRUE(Shows(shot.image, InsideBall(session, t.position(), t.lossyScale().x / 2), BallYellow(), 0.5f));
}

void ExpectArrowShown(GameSession& session, const Shot& shot) {
    SCOPED_TRACE("the aiming arrow in " + shot.path);
    engine::GameObject* arrow = session.engine().sceneManager().FindObjectByName("AimArrow");
    ASSERT_NE(arrow, nullptr);
    const engine::Transform* display = arrow->transform().Find("Display");
    ASSERT_NE(display, nullptr);
    // The head, past the giant ball: the arrow runs from z = 0 to its tip at z = 1, the head from 0.6.
    const engine::Vector2 head = session.ScreenPoint(WorldPoint(*display, {0, 0, 0.7f}));
    const engine::Vector2 tip = session.ScreenPoint(WorldPoint(*display, {0, 0, 1}));
    // The two points are 0.3 of the arrow apart, so a third of that is about 0.1 of its length and
    // the square stays near the head, not the shaft. With 30 pixels between them the half side is
    // 10.
    const int half = std::max(2, static_cast<int>(std::hypot(tip.x - head.x, tip.y - head.y) / 3));
    EXPECT_TRUE(Shows(shot.image, testing_support::Around(head.x, head.y, half), PinWhite(), 0.5f));
}

void ExpectGiantPinsShown(GameSession& session, const Shot& shot, int minShown) {
    SCOPED_TRACE("the giant pins in " + shot.path);
    const auto pins = session.engine().sceneManager().FindObjectsOfType<GiantPin>();
    ASSERT_FALSE(pins.empty());
    int shown = 0;
    std::string misses;
    for (GiantPin* pin : pins) {
        // Fallen pins count neither as shown nor as missed.
        if (!pin->IsStanding()) continue;
        // The belly of the pin, a quarter of the way up its body.
        const engine::Transform& t = pin->transform();
        // The offset is along the world's y axis and in world units, so it does not follow the
        // pin's own scale or tilt.
        const Region belly = InsideBall(session, t.position() + engine::Vector3(0, 1.6f, 0), 0.8f, 0.6f);
        const auto result = Shows(shot.image, belly, PinWhite(), 0.3f);
        if (result) ++shown;
        else misses += "\n" + pin->gameObject().name() + ": " + result.message();
    }
    EXPECT_GE(shown, minShown) << "of " << pins.size() << " giant pins (those standing)" << misses;
}

} // namespace testkit
