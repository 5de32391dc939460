#pragma once
// FPSCounter: measures the frame rate in the background into one series for the whole run; the
// level-finished event reports its mean and its slow percentiles.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "framework/helpers/Timer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// Every `measureInterval` seconds, appends the rate of the last 5 frames to the series
/// shared by all counters. Frame work is constant-time; sorting happens only for a percentile.
class FPSCounter : public engine::Component {
public:
    /// Before the first frame: fills the ring with the screen's refresh rate, creates the series
    /// unless an earlier counter did, arms the skip count and the repeating timer.
    void Start() override;
    /// Advances the timer by the unscaled frame time (a completion records a measure from the
    /// ring as it was), then stores this frame's rate. A frame of length 0 (the clock stood still)
    /// has no rate and is skipped whole.
    void Update() override;

    /// The rate of the last 5 frames, frames per second: 5 over their total length (the harmonic
    /// mean of the ring's rates), so uneven frames count as the frames the screen showed.
    float CurrentFiltered() const;
    /// Mean of the series; the screen's refresh rate while it is empty.
    static float Average();
    /// The value at fraction `p` (0 to 1) of the sorted series: index round(n * p), ties to even,
    /// clamped to 0..n-1. The screen's refresh rate while the series is empty.
    static float Percentile(float p);
    /// Restarts the series (a new empty one) and this counter's skip count and timer.
    void Reset();

    /// The series of measures, process-wide; empty (not created) until the first counter starts.
    static const std::vector<float>& Measures();
    /// Forgets the series; for tests.
    static void ResetForTests();
    /// The refresh rate of the screen in hertz: the window's display, 60 headless.
    static float ScreenRefreshRate();

    /// Seconds between two measures (scene data).
    float measureInterval = 1;
    static constexpr engine::Range MEASURE_INTERVAL_RANGE{0.05, 3600};
    /// Measures thrown away after a start or a reset (scene data).
    std::int32_t skipFirstMeasures = 2;
    static constexpr engine::Range SKIP_FIRST_MEASURES_RANGE{0, 1000};

private:
    static constexpr int RING = 5;
    void Measure();

    std::optional<Orvane::Helpers::Timer> timer;
    std::array<float, RING> currentAvgArray{};
    std::int32_t currentAvgIndex = 0;
    std::int32_t toSkip = 0;
};
