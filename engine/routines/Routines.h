#pragma once
// Starting and stopping routines on components (the calls game code makes).
#include "engine/routines/Routine.h"

namespace engine {

class Component;

/// Starts `routine` on `owner` and runs it up to its first wait; returns its handle.
/// The routine ends silently when `owner` is destroyed or its object deactivated (disabling
/// only the component does not stop it); both are checked at every routine step (frame steps 6
/// and 9) and after each resume, so an object switched off and on again between two checks
/// keeps its routines. A Destroy takes effect at the end of the frame: until then the routine
/// still runs. The engine needs a RoutinesModule (InvalidOperation otherwise);
/// InvalidOperation as well when the owner's object is inactive.
RoutineHandle StartCoroutine(Component& owner, Routine routine);
/// Stops a routine without resuming it; routines awaiting it go on. Nothing for an ended or
/// empty handle. A routine that stops itself ends at its next wait.
void StopRoutine(RoutineHandle handle);
/// Stops every routine started on `owner`.
void StopAllRoutines(Component& owner);

} // namespace engine
