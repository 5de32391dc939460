/*
 * Counts engine callbacks per component: the logger uses its counters to report only the first
 * Update and FixedUpdate, while the other two components act once when their own frame count
 * reaches a limit.
 */
#include "app/sandbox/LifecycleLogger.h"

#include "engine/core/Log.h"

namespace app {

void LifecycleLogger::Say(const char* hook) const {
    engine::Log::Info("{} {}", label.empty() ? gameObject().name() : label, hook);
}

void LifecycleLogger::Update() {
    if (updates++ == 0) Say("Update");
}

void LifecycleLogger::FixedUpdate() {
    if (fixedUpdates++ == 0) Say("FixedUpdate");
}

void ActivateAfter::Update() {
    // The increment comes first, so 10 fires on the tenth Update; equality makes it fire once, and
    // 0 does not match.
    if (++frames_ == afterFrames)
        if (auto* t = target.Get()) t->SetActive(true);
}

void SelfDestruct::Update() {
    if (++frames_ == afterFrames) engine::Destroy(gameObject());
}

void RegisterSandboxTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<LifecycleLogger>("LifecycleLogger").Field("label", &LifecycleLogger::label);
    r.Register<ActivateAfter>("ActivateAfter")
        .Field("target", &ActivateAfter::target)
        .Field("afterFrames", &ActivateAfter::afterFrames);
    r.Register<SelfDestruct>("SelfDestruct").Field("afterFrames", &SelfDestruct::afterFrames);
}

} // namespace app
