#pragma once
// TweenModule: drives the tween library from the frame loop.
#include "engine/core/EngineModule.h"

namespace engine {

/// Advances every tween and sequence once a frame, after every Update (frame step 6), by the
/// engine's scaled and unscaled frame times, and lends the library the engine's frame number so
/// that a tween made during a frame counts its time from that frame on. Add one per engine;
/// when the engine goes, the library is emptied and its settings restored, so the next engine
/// starts clean.
class TweenModule : public EngineModule {
public:
    TweenModule();
    ~TweenModule() override;
    void AfterUpdate(Engine& engine) override;
};

} // namespace engine
