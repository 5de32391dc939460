#pragma once
// Starting and stopping routines on components (the calls game code makes).
#include "engine/routines/Routine.h"

namespace engine {

class Component;

/// Starts `routine` on `owner` and runs it up to its first wait; returns its handle.
/// The routine ends silently when `owner` is destroyed or its object deactivated (disabling
/// only the component does not stop it). The engine needs a RoutinesModule (InvalidOperation
/// otherwise); InvalidOperation as well when the owner's object is inactive.
RoutineHandle StartCoroutine(Component& owner, Routine routine);
/// Stops a routine without resuming it; routines awaiting it go on. Nothing for an ended or
/// empty handle. A routine that stops itself ends at its next wait.
void StopRoutine(RoutineHandle handle);
/// Stops every routine started on `owner`.
void StopAllRoutines(Component& owner);

} // namespace engine
