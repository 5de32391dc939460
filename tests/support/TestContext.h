#pragma once
// A headless engine for tests: fixed frame time, a seed, a fresh world. Tests register the
// component types they use (each module's Register...Types function).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace testing_support {

/// Owns one engine for a test. Frames step at a fixed time (1/60 s unless given).
class TestContext {
public:
    explicit TestContext(std::filesystem::path dataDir = SWARMBOWL_ASSETS_DIR, std::uint64_t seed = 1);
    ~TestContext();

    engine::Engine& engine() { return *engine_; }
    engine::SceneManager& scenes() { return engine_->sceneManager(); }
    /// An empty running scene, created on first use.
    engine::Scene& scene();
    /// Runs `frames` frames of `frameTime` seconds each.
    void Step(int frames = 1, float frameTime = 1.0f / 60.0f);
    /// A running scene built from JSON text now.
    engine::Scene& LoadText(std::string_view json, std::string name = "Test");

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

} // namespace testing_support
