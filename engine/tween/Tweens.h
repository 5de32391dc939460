#pragma once
// Tweens: the library-wide operations and settings (kill by id, default ease and clock,
// capacity, the per-frame advance). One set per process, like the library it stands for.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenClock.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class Tweens {
public:
    /// Ends every tween and sequence with this exact id without completing them (values stay
    /// where they were); with `complete` each jumps to its end and completes. Returns how many.
    static int Kill(std::string_view id, bool complete = false);
    /// Ends every tween and sequence; returns how many (tweens inside sequences not counted).
    static int KillAll(bool complete = false);
    /// True while a tween or sequence with this id has not ended.
    static bool IsTweening(std::string_view id);

    /// The curve new tweens get (out-quad until set).
    static void SetDefaultEase(Ease ease);
    /// The curve and parameters new tweens get.
    static void SetDefaultEase(const EaseCurve& curve);
    static EaseCurve DefaultEase();
    /// The clock new tweens and sequences get (scaled game time until set).
    static void SetDefaultClock(TweenClock clock);
    static TweenClock DefaultClock();

    /// Room for this many live tweens and sequences (200 and 50 until set). Going past it is
    /// allowed: the capacity doubles and one warning is logged for each growth.
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();
    /// Live tweens (inside sequences included) and live sequences.
    static int ActiveTweens();
    static int ActiveSequences();

    /// Advances every tween by this frame's times in seconds: the scaled one (game time, 0 while
    /// paused) and the unscaled one (real time). The engine's tween module calls it once a frame.
    static void Update(float scaledDt, float unscaledDt);

    /// Wires the library to a frame counter (the engine's frame number; the tween module sets
    /// it). With it, a tween or sequence made during a frame, after that frame's time has passed,
    /// takes none of it: that frame's Update only starts it (a tween writes its start value) and
    /// it moves from the next frame on. Without it (tests calling Update by hand) everything
    /// made before an Update moves by its full time. Reset leaves the wiring alone.
    static void SetFrameClock(std::function<std::int64_t()> frameNumber);

    /// Drops every tween and sequence without callbacks and restores every setting (tests).
    static void Reset();
};

} // namespace engine
