#include "app/Interrupt.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

// Written by the handler only: a store to a sig_atomic_t is all a handler may safely do.
volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int signal) { interrupted = signal; }

} // namespace

void CatchInterrupts() {
    for (int signal : {SIGINT, SIGTERM})
        // A signal ignored from the start stays ignored: a shell does that to SIGINT for a job it
        // runs in the background, so that the terminal's Ctrl-C is not for it.
        if (std::signal(signal, OnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

int InterruptSignal() { return interrupted; }

} // namespace app
