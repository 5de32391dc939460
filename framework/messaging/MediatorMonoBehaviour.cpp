/*
 * Binds a component to the scene's bus at creation; the handle is assigned only after both lookups
 * succeed, so until then the inherited helpers find no bus and do nothing.
 */
#include "framework/messaging/MediatorMonoBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

void MediatorMonoBehaviour::Awake() {
    engine::GameObject* object = engine().sceneManager().FindObjectByName(Mediator::DEFAULT_NAME);
    if (!object) throw engine::EngineError("Add Mediator object to scene before using MediatorMonoBehaviour");
    Mediator* bus = object->GetComponent<Mediator>();
    if (!bus) throw engine::EngineError("Add Mediator component to Mediator game object before using MediatorMonoBehaviour");
    mediator = engine::Ref<Mediator>(bus);
}
