#include "framework/states/responses/ActivateComponentResponse.h"

#include "framework/states/GameStateChangeWatcher.h"
#include "framework/states/responses/ActivateResponse.h"

namespace Orvane::GameStateManagement::Responses {

void ActivateComponentResponse::Start() {
    if (deactivateOnStart && !WatcherOf(*this).InState()) SetAll(false);
}

void ActivateComponentResponse::SetAll(bool enabled) {
    // A copy: enabling a component may run code that edits this list.
    std::vector<ComponentReference> list = components;
    for (const ComponentReference& entry : list)
        if (engine::Component* c = entry.component.Get()) c->SetEnabled(enabled);
}

} // namespace Orvane::GameStateManagement::Responses
