#include "engine/routines/RoutinesModule.h"

#include "engine/core/Engine.h"

namespace engine {

// Scenes unloaded after Shutdown may have started more routines or tasks in OnDestroy.
RoutinesModule::~RoutinesModule() {
    routines_.Clear();
    dispatcher_.DestroyPending();
}

void RoutinesModule::AfterUpdate(Engine& engine) {
    routines_.ResumeFrameWaits(engine);
    dispatcher_.Dispatch(engine.time().realtimeSinceStartup());
}

void RoutinesModule::EndOfFrame(Engine& engine) { routines_.ResumeEndOfFrameWaits(engine); }

void RoutinesModule::Shutdown(Engine&) {
    routines_.Clear();
    dispatcher_.DestroyPending();
}

} // namespace engine
