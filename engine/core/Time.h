#pragma once
// Time: the clocks of the frame loop.
#include <cstdint>

namespace engine {

/// The engine's clocks. Game time runs at `timeScale`; unscaled time always runs.
/// Inside FixedUpdate, deltaTime reads the fixed step.
class Time {
public:
    /// Seconds of game time this frame (the fixed step inside FixedUpdate).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Real seconds this frame, unaffected by timeScale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// The fixed step, usually 0.02 s.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    /// Game time since start, in seconds.
    float time() const { return static_cast<float>(time_); }
    /// Game time at the current fixed step.
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    /// Real time since start, in seconds.
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    /// The same clock at full precision: the sum of the frames' real lengths as the frame loop
    /// gave them (the wall clock in a window; the fixed or recorded frame times of a headless run
    /// or a replay). Real-time waits are measured on it, so they repeat with the run.
    double realtimeSinceStartup() const { return unscaledTime_; }
    /// Game time since the last scene load that replaced the loaded scenes.
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    /// Speed of game time: 1 normal, 0 paused.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Number of the frame being run; the first frame is 1.
    std::int64_t frameCount() const { return frameCount_; }
    /// Longest frame the game clock accepts (longer frames are cut), usually 1/3 s.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    /// True while FixedUpdate and the physics step run.
    bool inFixedTimeStep() const { return inFixedStep_; }
    /// Frames per second the run loop aims at when nothing else paces it (no vsync, not a
    /// fixed-clock run); -1, the default, leaves the pace to the run loop.
    int targetFrameRate() const { return targetFrameRate_; }
    /// Values of 0 or less mean "no target" and are stored as -1.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }

private:
    friend class Engine;
    friend class SceneManager;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, levelLoadTime_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

} // namespace engine
