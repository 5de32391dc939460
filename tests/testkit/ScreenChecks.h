#pragma once
// What the game's screenshot tests look for in their pictures: where an interface element, the
// swarm, a gate, the giant ball, its arrow and the giant pins are on the screen, and the checks
// of the few things several pictures show (the ball count over the swarm, the next gates).
// Regions come from the game's own geometry (the element's rect, a world point projected through
// the main camera), so they follow the layout and the camera, not fixed pixel positions.
#include "tests/support/Pictures.h"
#include "tests/testkit/GameSession.h"

#include <string>
#include <string_view>
#include <vector>

namespace testkit {

/// A screenshot read back from its file, with the texts the interface drew in that frame.
struct Shot {
    std::string path;
    testing_support::Image image;
    std::vector<std::string> texts;
    /// Whether some drawn text contains `part`.
    bool Drew(std::string_view part) const;
};

/// Writes the session's current frame to `name` in the build folder and reads it back; the
/// image is empty when the session cannot take pictures or the file does not read.
Shot TakeShot(GameSession& session, const std::string& name);

/// The pixels of the interface element at `path` (see GameSession::ScreenRect).
testing_support::Region UIRegion(GameSession& session, std::string_view path);
/// The screen's bounding box of the unit cube about `transform`'s origin as the transform places,
/// turns and scales it (a Cube mesh's object), through the main camera.
testing_support::Region ProjectedCube(GameSession& session, const engine::Transform& transform);
/// A square about the projected `centre` whose half side is `fraction` of the projected `radius`
/// (at least 2 pixels): the inside of a ball of that radius, whatever the camera's distance.
testing_support::Region InsideBall(GameSession& session, const engine::Vector3& centre, float radius,
                                   float fraction = 0.5f);

/// The swarm's colour (its balls and the giant ball), lit or in shade.
testing_support::Tone BallYellow();
/// The white of pins, arrows and most text, a little shaded.
testing_support::Tone PinWhite();

/// The ball count's pill is drawn over the swarm (its bottom above the swarm's centre on the
/// screen, level with it sideways), dark with white figures, and the figures are the count.
void ExpectCountLabelOverSwarm(GameSession& session, const Shot& shot);
/// The swarm's balls show at its centre.
void ExpectSwarmShown(GameSession& session, const Shot& shot);
/// Each gate of the next pair ahead of the swarm (`minGates` of them at least) shows its panel in
/// its operation's colour (green to add, blue to multiply, red to take away or divide) where it stands.
void ExpectNextGatesShown(GameSession& session, const Shot& shot, int minGates = 2);
/// The giant ball shows where it is (a failure when there is none).
void ExpectGiantBallShown(GameSession& session, const Shot& shot);
/// The aiming arrow's head shows white ahead of the giant ball.
void ExpectArrowShown(GameSession& session, const Shot& shot);
/// At least `minShown` of the giant pins still standing show their white where they stand (the
/// others, and the giant ball, may hide some).
void ExpectGiantPinsShown(GameSession& session, const Shot& shot, int minShown);

} // namespace testkit
