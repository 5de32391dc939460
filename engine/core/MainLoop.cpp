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

int RunMainLoop(MainLoop loop, LoopPace pace) {
    running = std::make_unique<MainLoop>(std::move(loop));
    // Never a fixed-rate timer for frames that draw: a timer does not wait for the graphics, so
    // on a slow GPU its frames queue up seconds of drawing while the game believes it runs at 60.
    // Animation frames come only as fast as the page can show them.
    emscripten_set_main_loop_arg(&BrowserFrame, nullptr, 0, 0);
    if (pace == LoopPace::Unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // Unwinds to the page's event loop, keeping the runtime: nothing after this call runs.
    emscripten_exit_with_live_runtime();
}

bool MainLoopPacedByBrowser() { return true; }

#else

int RunMainLoop(MainLoop loop, LoopPace) {
    while (loop.frame()) {
    }
    return loop.finish();
}

int ReportExit(int exitCode) { return exitCode; }

bool MainLoopPacedByBrowser() { return false; }

#endif

} // namespace engine
