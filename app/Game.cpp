#include "app/Game.h"

#include "app/Modules.h"
#include "app/Registration.h"
#include "app/Validate.h"
#include "app/autoplay/Autoplay.h"
#include "engine/audio/SoundLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <csignal>
#include <iostream>
#include <thread>

namespace app {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

} // namespace

int RunGame(const Options& options) {
    // The bot runs engines of its own, one per store it plays from.
    if (options.autoplay) return autoplay::RunAutoplay(options, std::cout);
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
    std::unique_ptr<engine::SoundLog> soundLog;
    try {
        // What can be refused is refused before the sound and the window say anything.
        engine.sceneManager().LoadScene(options.scene);
        if (!options.headless)
            if (std::string why = engine::Window::NoDisplayReason(WindowOptionsFor(options)); !why.empty())
                throw engine::EngineError(why);
        AddEngineModules(engine, options);
        if (!options.soundLog.empty()) soundLog = std::make_unique<engine::SoundLog>(engine, options.soundLog);
    } catch (const std::exception& e) {
        std::cerr << "swarmbowl: " << e.what() << '\n';
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    auto& input = engine.GetModule<engine::InputModule>();
    auto& render = engine.GetModule<engine::RenderModule>();
    engine::Window* window = render.window();
    // Headless runs and screenshots step a fixed frame time, so that they repeat exactly.
    const bool fixedClock = options.headless || !options.screenshot.empty();
    const float frameTime = static_cast<float>(1.0 / options.fps);
    // A headless run given only a script ends with it.
    const bool untilScriptEnds = options.headless && !options.frames;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (interrupted || engine.quitRequested()) break;
        if (untilScriptEnds && input.ScriptFinished()) break;
        if (window) {
            window->PumpEvents([&](const SDL_Event& e) { input.HandleSdlEvent(e); });
            if (window->CloseRequested()) break;
            input.SetScreenSize(glm::ivec2(render.ScreenSize()), glm::ivec2(window->Size()));
            const bool wasMinimized = engine.focus().minimized;
            engine.focus().hasFocus = window->HasFocus();
            engine.focus().minimized = window->IsMinimized();
            if (engine.focus().minimized) {
                // One frame of no length lets the game see it and pause (its sounds above all);
                // then the game's clock stands still while nobody can see it.
                if (!wasMinimized) engine.Step(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = Clock::now();
                --frame;
                continue;
            }
        }
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (fixedClock) {
            // A replayed recording gives each frame the length it had when recorded.
            dt = input.ScriptedFrameTime(engine.time().frameCount() + 1).value_or(frameTime);
        }
        engine.Step(dt);
        // With vsync the swap paces the frames; without it, sleep out the rest of the frame.
        if (!fixedClock && !(window && window->VsyncOn())) {
            // The scene's target frame rate, when one is set, paces the window like --fps does.
            const int target = engine.time().targetFrameRate();
            const double pace = target > 0 ? target : options.fps;
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / pace));
        }
    }
    if (!options.screenshot.empty()) {
        try {
            engine::TakeScreenshot(engine, options.screenshot);
        } catch (const std::exception& e) {
            std::cerr << "swarmbowl: " << e.what() << '\n';
            return 2;
        }
    }
    return engine.exitCode();
}

} // namespace app
