#include "app/Game.h"

#include "app/Modules.h"
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace app {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

} // namespace

int RunGame(const Options& options) {
    RegisterAllTypes();
    // Bad data stops the game before anything runs.
    auto problems = ValidateData(options.dataDir);
    if (!problems.empty()) {
        for (const auto& p : problems) std::cerr << p.ToString() << '\n';
        return 2;
    }

    engine::EngineConfig config;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    config.headless = options.headless;
    engine::Engine engine(config);
    try {
        AddEngineModules(engine, options);
        engine.sceneManager().LoadScene(options.scene);
    } catch (const std::exception& e) {
        std::cerr << "swarmbowl: " << e.what() << '\n';
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const float frameTime = static_cast<float>(1.0 / options.fps);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (interrupted || engine.quitRequested()) break;
        if (options.headless) {
            // A replayed recording gives each frame the length it had when recorded.
            auto* input = engine.FindModule<engine::InputModule>();
            auto scripted = input ? input->ScriptedFrameTime(engine.time().frameCount() + 1) : std::nullopt;
            engine.Step(scripted.value_or(frameTime));
            continue;
        }
        // Real time: each frame gets the time that actually passed, paced to the frame rate.
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Step(dt);
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / options.fps));
    }
    return engine.exitCode();
}

} // namespace app
