/*
 * Holds the parts of the bus that need no message type: teardown, which sets the flag before
 * emptying the table, and the name lookup that the static Post relies on.
 */
#include "framework/messaging/Mediator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Mediator::Dispose() {
    disposed = true;
    subscribersDict.clear();
}

Mediator* Mediator::FindByName(std::string_view name) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return nullptr;
    engine::GameObject* object = engine->sceneManager().FindObjectByName(name);
    if (!object) return nullptr;
    Mediator* bus = object->GetComponent<Mediator>();
    // A bus being torn down is no longer found.
    if (!bus || bus->disposed) return nullptr;
    return bus;
}
