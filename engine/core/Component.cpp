/*
 * Answers a component's questions through its owner, which is dereferenced unchecked, so the
 * component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an owner that is not live, only the flag changes and no hook runs here.
    if (Lifecycle::IsLive(*owner_)) Lifecycle::ApplyEnabled(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

const std::string& Component::TypeName() const { return type_->name; }

} // namespace engine
