#pragma once
// The renderer's counts of the last frame on the debug overlay (F3).
#include "engine/core/EngineModule.h"

namespace app {

/// While the debug overlay is shown, publishes the last frame's draw calls and triangles (main
/// and shadow pass) as debug values, so the overlay lists them with the game's own values.
class RenderStatsPublisher : public engine::EngineModule {
public:
    /// Frame step 6: publishes what the previous frame drew.
    void AfterUpdate(engine::Engine& engine) override;
};

} // namespace app
