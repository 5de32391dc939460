#pragma once
// SetTargetFramerate: sets the engine's target frame rate when created.
#include "engine/data/Range.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Orvane::Helpers {

/// Sets the engine's target frame rate in its creation step. The run loop follows it when
/// nothing else paces the frames (no vsync, not a fixed-clock run).
class SetTargetFramerate : public engine::Component {
public:
    /// Creation step: sets the engine's target to `targetFrameRate`.
    void Awake() override;
    /// Frames per second (scene data); usually 60.
    std::int32_t targetFrameRate = 60;
    /// 0 or less runs at the platform's own rate.
    static constexpr engine::Range TARGET_FRAME_RATE_RANGE{-1, 1000};
};

} // namespace Orvane::Helpers
