/*
 * Start subscribes to the other trigger's activation event, and the handler then switches off the
 * BaseBallTrigger beside this component.
 */
#include "game/swarm/MutuallyExclusiveTrigger.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "game/swarm/BaseBallTrigger.h"

void MutuallyExclusiveTrigger::Start() {
    if (!GetComponent<BaseBallTrigger>())
        throw engine::EngineError("MutuallyExclusiveTrigger on '" + gameObject().name() + "' has no trigger beside it");
    BaseBallTrigger* other = otherTrigger.Get();
    if (!other) throw engine::EngineError("MutuallyExclusiveTrigger on '" + gameObject().name() + "' names no otherTrigger");
    other->OnActivate += {*this, &MutuallyExclusiveTrigger::OnOtherActivated};
}

void MutuallyExclusiveTrigger::OnOtherActivated(int) {
    // Looked up afresh at each activation, so a trigger gone from the object since Start is simply
    // passed over.
    if (auto* own = GetComponent<BaseBallTrigger>()) own->SetCanBeActivated(false);
}
