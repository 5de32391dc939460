#pragma once
// The frame loop's driver: a plain loop on the desktop, the page's main-loop callbacks in the browser.
#include <functional>

namespace engine {

/// What the loop driver calls: `frame` once per frame until it returns false, then `finish` once,
/// which returns the process's exit code.
struct MainLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

/// How the browser schedules the frames (the desktop loop ignores it: its caller paces itself).
enum class LoopPace {
    /// One frame per frame the page shows (requestAnimationFrame): the browser waits for the
    /// graphics before it asks for the next, so slow drawing lowers the frame rate instead of
    /// queueing work, and the frames stop while the page is hidden.
    Display,
    /// One frame per task of the page's event loop, as fast as the frames go, with the page's
    /// own work (input, drawing the page, storage) between them: for runs that draw nothing.
    Unpaced,
};

/// Runs `loop`. On the desktop it loops here and returns finish()'s exit code. In the browser each
/// frame is one callback of the page's main loop, scheduled as `pace` says; this call does not
/// return (the page keeps running), so `loop` must own everything its calls use. When the loop
/// ends the browser build prints "swarmbowl exit N" on the console and calls the page's
/// Module.onGameExit(N) when it has one.
int RunMainLoop(MainLoop loop, LoopPace pace);

/// Returns `exitCode`; in the browser it first says so as the loop's end does ("swarmbowl exit N" and
/// Module.onGameExit(N)), for the runs that end before a loop starts (bad options, bad data).
int ReportExit(int exitCode);

/// True when frames are paced by the browser (the caller must not sleep: it would block the page).
bool MainLoopPacedByBrowser();

} // namespace engine
