/*
 * Builds a headless engine with the routines, inject and tween modules and leaves the test to
 * drive it. Frames run only when Step is called, and scenes come either empty from scene() or from
 * JSON text through LoadText.
 */
#include "tests/support/TestContext.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Scene.h"
#include "engine/inject/InjectModule.h"
#include "engine/routines/RoutinesModule.h"
#include "engine/tween/TweenModule.h"

namespace testing_support {

TestContext::TestContext(std::filesystem::path dataDir, std::uint64_t seed) {
    engine::RegisterCoreTypes();
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::EngineConfig config;
    config.dataDir = std::move(dataDir);
    config.seed = seed;
    config.headless = true;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->AddModule(std::make_unique<engine::RoutinesModule>());
    engine_->AddModule(std::make_unique<engine::InjectModule>());
    // The services every frame of the game has; tests add input, interface or physics themselves.
    engine_->AddModule(std::make_unique<engine::TweenModule>());
}

TestContext::~TestContext() { engine_.reset(); }

engine::Scene& TestContext::scene() {
    // Later calls return the scene remembered here. LoadText leaves scene_ alone, so scene() does
    // not switch to a scene built from text.
    if (!scene_) scene_ = &engine_->sceneManager().CreateScene("Test");
    return *scene_;
}

void TestContext::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) engine_->Step(frameTime);
}

engine::Scene& TestContext::LoadText(std::string_view json, std::string name) {
    return engine_->sceneManager().LoadSceneFromText(std::move(name), json);
}

} // namespace testing_support
