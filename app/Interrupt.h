#pragma once
// SIGINT and SIGTERM end a run through its own loop, so that it can tidy up (the bot's temporary
// stores) rather than die where it stands.
namespace app {

/// Installs the handlers of SIGINT and SIGTERM (but for one the process was started ignoring);
/// they only note the signal, for the loops to see.
void CatchInterrupts();
/// The signal that asked the run to stop (SIGINT or SIGTERM), 0 while none came.
int InterruptSignal();

} // namespace app
