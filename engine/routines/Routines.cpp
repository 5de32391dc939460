/*
 * Forwards each call to the RoutineScheduler in an engine's RoutinesModule; starting requires that
 * module, while stopping without it does nothing.
 */
#include "engine/routines/Routines.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutinesModule.h"

namespace engine {

RoutineHandle StartCoroutine(Component& owner, Routine routine) {
    return owner.engine().GetModule<RoutinesModule>().routines().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
    // With no component to ask, the stop goes to the current engine, if any.
    Engine* engine = Engine::TryCurrent();
    if (RoutinesModule* module = engine ? engine->FindModule<RoutinesModule>() : nullptr)
        module->routines().Stop(handle);
}

void StopAllRoutines(Component& owner) {
    // Goes through the owner's engine, not the current one.
    if (RoutinesModule* module = owner.engine().FindModule<RoutinesModule>()) module->routines().StopAll(owner);
}

} // namespace engine
