#include "engine/core/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <memory>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// The browser calls back with a bare pointer; the loop lives here until it ends.
std::unique_ptr<MainLoop> running;

void BrowserFrame(void*) {
    if (running->frame()) return;
    emscripten_cancel_main_loop();
    // finish() tears the game down; the loop object goes after it.
    std::unique_ptr<MainLoop> ended = std::move(running);
    const int code = ended->finish();
    ended.reset();
    ReportExit(code);
}

} // namespace

int ReportExit(int exitCode) {
    std::printf("swarmbowl exit %d\n", exitCode);
    std::fflush(stdout);
    EM_ASM({ if (Module["onGameExit"]) Module["onGameExit"]($0); }, exitCode);
    return exitCode;
}

int RunMainLoop(MainLoop loop, int framesPerSecond) {
    running = std::make_unique<MainLoop>(std::move(loop));
    // A timer-driven loop rather than animation frames: headless browsers under virtual time
    // deliver timers but only one animation frame. Simulating an infinite loop leaves the caller
    // without returning, so nothing after this call runs.
    emscripten_set_main_loop_arg(&BrowserFrame, nullptr, framesPerSecond > 0 ? framesPerSecond : 60, 1);
    return 0;
}

bool MainLoopPacedByBrowser() { return true; }

#else

int RunMainLoop(MainLoop loop, int) {
    while (loop.frame()) {
    }
    return loop.finish();
}

int ReportExit(int exitCode) { return exitCode; }

bool MainLoopPacedByBrowser() { return false; }

#endif

} // namespace engine
