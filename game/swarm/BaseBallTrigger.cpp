#include "game/swarm/BaseBallTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void BaseBallTrigger::OnTriggerEnter(engine::Collider& other) {
    if (engine().layers().LayerToName(other.gameObject().layer()) != "Ball") return;
    if (activations >= maxActivations) return;
    if (!canBeActivated_) return;
    // A failing Activate leaves by its error: the activation is neither announced nor counted.
    Activate(other);
    OnActivate(activations);
    ++activations;
}
