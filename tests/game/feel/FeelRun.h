#pragma once
// The SwarmDemo track with its feel, headless or in an offscreen window of a given size, played
// by the same scripted finger as tests/app/SwarmDemoTest.cpp (the better gate of each pair, the
// pit jumped, a straight shot).
#include "engine/audio/SoundLog.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "game/swarm/SwarmController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace feel_test {

constexpr float FRAME = 1.0f / 60;

/// A path in the build folder.
std::string BuildPath(const std::string& name);

struct FeelRun {
    /// `prefs` is the preferences file (kept between runs that name the same one); `window`
    /// of {0, 0} runs headless; `soundLog` empty writes none.
    FeelRun(const std::string& prefs, glm::ivec2 window = {0, 0}, const std::string& soundLog = {});
    ~FeelRun();

    void Step(int frames = 1);
    SwarmController& swarm();
    /// One frame of the finger held down and dragged towards the good line.
    void Steer();
    /// Lets go of the finger if it is down.
    void Release();
    /// A tap in the middle of the screen (two frames).
    void Tap();
    /// Frames until `done` (true) or `limit` frames (false), calling `each` before every frame.
    bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {});
    /// The finish's aim, 0..1, or -1 before it aims.
    float ShootDir();
    /// Steers to the finish, waits for the straight aim and shoots; true once the run is won.
    bool PlayToWin();
    /// Writes a screenshot into the build folder and checks it reads back as a PNG.
    void Shot(const std::string& name);

    std::unique_ptr<engine::Engine> engine;
    engine::InputModule* input = nullptr;
    std::unique_ptr<engine::SoundLog> log;
    bool held = false;
    float fingerX = 0;
};

} // namespace feel_test
