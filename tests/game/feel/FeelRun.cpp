/*
 * Loads the SwarmDemo track into a game session and plays it to a win: steer to the finish, let
 * go, tap when the aim is nearly straight.
 */
#include "FeelRun.h"

#include "game/feel/Celebration.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/demo/SwarmDemoDirector.h"

namespace feel_test {

FeelRun::FeelRun(const std::string& prefs, glm::ivec2 window, const std::string& soundLog)
    : GameSession({.prefs = prefs, .keepPrefs = true, .pictures = window.x > 0, .windowSize = window, .frameTime = FRAME}) {
    // Attached before the load, so the log also hears the first frame's sounds.
    if (!soundLog.empty()) log = std::make_unique<engine::SoundLog>(engine(), soundLog);
    Load("SwarmDemo");
    Step();
}

// The sound log goes before the engine it listens to.
FeelRun::~FeelRun() { log.reset(); }

SwarmController& FeelRun::swarm() { return *Swarm(); }

// A wait that runs out returns false; the last one returns its own result.
bool FeelRun::PlayToWin() {
    auto* director = engine().sceneManager().FindObjectOfType<SwarmDemoDirector>();
    if (!RunUntil([&] { return director->BallsAtFinish() >= 0; }, 60 * 20, [&] { Steer(); })) return false;
    Release();
    if (!RunUntil([&] { float a = ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 10)) return false;
    Tap();
    auto* celebration = engine().sceneManager().FindObjectOfType<Celebration>();
    return RunUntil([&] { return celebration->Outcome() == 1; }, 60 * 8);
}

} // namespace feel_test
