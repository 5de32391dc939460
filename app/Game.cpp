#include "app/Game.h"

#include "app/FirstScene.h"
#include "app/Interrupt.h"
#include "app/Modules.h"
#include "app/Registration.h"
#include "app/Validate.h"
#include "app/autoplay/Autoplay.h"
#include "engine/audio/SoundLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <iostream>
#include <thread>

namespace app {
namespace {

/// Everything one run of the game owns, kept together on the heap: in the browser the frames run
/// from the page's callbacks after RunGame's caller is gone.
struct GameRun {
    explicit GameRun(const Options& o) : options(o), engine(ConfigFor(o)) {}
    static engine::EngineConfig ConfigFor(const Options& o) {
        engine::EngineConfig config;
        config.dataDir = o.dataDir;
        config.seed = o.seed;
        config.headless = o.headless;
        return config;
    }

    /// One frame; false when the run is over.
    bool Frame();
    /// The screenshot (when asked for) and the exit code.
    int Finish();

    Options options;
    engine::Engine engine;
    std::unique_ptr<engine::SoundLog> soundLog;
    long long frame = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

bool GameRun::Frame() {
    auto& input = engine.GetModule<engine::InputModule>();
    auto& render = engine.GetModule<engine::RenderModule>();
    engine::Window* window = render.window();
    // Headless runs and screenshots step a fixed frame time, so that they repeat exactly.
    const bool fixedClock = options.headless || !options.screenshot.empty();
    const float frameTime = static_cast<float>(1.0 / options.fps);
    // A headless run given only a script ends with it.
    const bool untilScriptEnds = options.headless && !options.frames;
    using Clock = std::chrono::steady_clock;
    if (options.frames && frame >= *options.frames) return false;
    if (InterruptSignal() || engine.quitRequested()) return false;
    if (!input.ScriptFailure().empty()) {
        std::cerr << "swarmbowl: " << input.ScriptFailure() << '\n';
        engine.Quit(2);
        return false;
    }
    if (untilScriptEnds && input.ScriptFinished()) return false;
    if (window) {
        window->PumpEvents([&](const SDL_Event& e) { input.HandleSdlEvent(e); });
        if (window->CloseRequested()) return false;
        input.SetScreenSize(glm::ivec2(render.ScreenSize()), glm::ivec2(window->Size()));
        const bool wasMinimized = engine.focus().minimized;
        engine.focus().hasFocus = window->HasFocus();
        engine.focus().minimized = window->IsMinimized();
        if (engine.focus().minimized) {
            // One frame of no length lets the game see it and pause (its sounds above all);
            // then the game's clock stands still while nobody can see it (a frame not counted).
            if (!wasMinimized) engine.Step(0);
            if (!engine::MainLoopPacedByBrowser()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            return true;
        }
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (fixedClock) dt = frameTime;
    // A replayed recording gives each frame the length it had when recorded, in a window too:
    // every clock the game reads (the real-time waits among them) then runs as it did.
    dt = input.ScriptedFrameTime(engine.time().frameCount() + 1).value_or(dt);
    engine.Step(dt);
    ++frame;
    // With vsync the swap paces the frames; without it, sleep out the rest of the frame. The
    // browser paces its callbacks itself.
    if (!fixedClock && !(window && window->VsyncOn()) && !engine::MainLoopPacedByBrowser()) {
        // The scene's target frame rate, when one is set, paces the window like --fps does.
        const int target = engine.time().targetFrameRate();
        const double pace = target > 0 ? target : options.fps;
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / pace));
    }
    return true;
}

int GameRun::Finish() {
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

} // namespace

int RunGame(const Options& options) {
    // The bot runs engines of its own, one per store it plays from; a signal ends its loop too.
    if (options.autoplay) {
        CatchInterrupts();
        return autoplay::RunAutoplay(options, std::cout);
    }
    RegisterAllTypes();
    // Bad data stops the game before anything runs.
    auto problems = ValidateData(options.dataDir);
    if (!problems.empty()) {
        for (const auto& p : problems) std::cerr << p.ToString() << '\n';
        return 2;
    }

    auto run = std::make_shared<GameRun>(options);
    engine::Engine& engine = run->engine;
    try {
        // What can be refused is refused before the sound and the window say anything.
        if (std::string why = FirstSceneRefusal(engine, options.scene); !why.empty()) throw engine::EngineError(why);
        engine.sceneManager().LoadScene(options.scene);
        if (!options.headless)
            if (std::string why = engine::Window::NoDisplayReason(WindowOptionsFor(options)); !why.empty())
                throw engine::EngineError(why);
        AddEngineModules(engine, options);
        run->soundLog = OpenSoundLog(engine, options);
    } catch (const std::exception& e) {
        std::cerr << "swarmbowl: " << e.what() << '\n';
        return 2;
    }

    CatchInterrupts();
    run->last = std::chrono::steady_clock::now();
    // The loop's two calls share the run; it is torn down with the loop.
    engine::MainLoop loop{[run] { return run->Frame(); }, [run] { return run->Finish(); }};
    run.reset();
    // A run that draws goes at the pace the page can show; a headless one as fast as it steps.
    const engine::LoopPace pace = options.headless ? engine::LoopPace::Unpaced : engine::LoopPace::Display;
    return engine::RunMainLoop(std::move(loop), pace);
}

} // namespace app
