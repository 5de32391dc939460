#pragma once
// The SwarmDemo track with its feel, headless (taking pictures of a given size, if asked), played
// by the scripted finger on the track's good line (the better gate of each pair, the pit jumped,
// a straight shot).
#include "engine/audio/SoundLog.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/Finger.h"
#include "tests/testkit/GameSession.h"
#include "tests/testkit/ScreenChecks.h"

#include <memory>
#include <string>

namespace feel_test {

/// Seconds of one frame of a run.
inline constexpr float FRAME = 1.0f / 60;

struct FeelRun : testkit::GameSession {
    /// `prefs` is the preferences file (kept between runs that name the same one); `window` is
    /// the size of the pictures and the screen, {0, 0} for none and the default screen;
    /// `soundLog` empty writes none.
    explicit FeelRun(const std::string& prefs, glm::ivec2 window = {0, 0}, const std::string& soundLog = {});
    ~FeelRun();

    SwarmController& swarm();
    /// One frame of the finger held down and dragged towards the good line.
    void Steer() { finger.Steer(); }
    /// Lets go of the finger if it is down.
    void Release() { finger.Release(); }
    /// A tap in the middle of the screen (two frames).
    void Tap() { GameSession::Tap(0.5f, 0.5f); }
    /// Steers to the finish, waits for the straight aim and shoots; true once the run is won.
    bool PlayToWin();
    /// Writes a screenshot into the build folder and reads it back (an empty image headless).
    testkit::Shot Shot(const std::string& name) { return testkit::TakeShot(*this, name); }

    std::unique_ptr<engine::SoundLog> log;
    testkit::Finger finger = testkit::Finger::OnSwarmDemoLine(*this);
};

} // namespace feel_test
