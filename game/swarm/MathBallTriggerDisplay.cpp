/*
 * Serves a gate's label in two independent ways: UpdateText composes its text from the gate's
 * operation and operand, and Start subscribes to the gate so that OnActivate can hide both
 * objects. UpdateText and Start reach the gate through GateOf, which throws when none is set.
 */
#include "game/swarm/MathBallTriggerDisplay.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/swarm/MathBallTrigger.h"

namespace {

MathBallTrigger& GateOf(const MathBallTriggerDisplay& display) {
    MathBallTrigger* gate = display.trigger.Get();
    if (!gate) throw engine::EngineError("The gate label '" + display.gameObject().name() + "' names no MathBallTrigger");
    return *gate;
}

} // namespace

std::string MathBallTriggerDisplay::Label(MathOperation operation, int value) {
    const char* sign = nullptr;
    switch (operation) {
    case MathOperation::ADD: sign = "+"; break;
    case MathOperation::SUBTRACT: sign = "-"; break;
    case MathOperation::MULTIPLY: sign = "x"; break;
    case MathOperation::DIVIDE: sign = "/"; break;
    }
    if (!sign) throw engine::EngineError("Unknown math operation");
    return sign + std::to_string(value);
}

void MathBallTriggerDisplay::UpdateText() {
    const MathBallTrigger& gate = GateOf(*this);
    // Built before the TextMesh is looked up, so an unknown operation throws with the old text
    // intact.
    std::string label = Label(gate.Operation(), gate.OperationValue());
    auto* text = GetComponent<engine::TextMesh>();
    if (!text) throw engine::EngineError("The gate label '" + gameObject().name() + "' has no TextMesh");
    text->text = std::move(label);
}

void MathBallTriggerDisplay::Start() {
    GateOf(*this).OnActivate += {*this, &MathBallTriggerDisplay::OnActivate};
}

void MathBallTriggerDisplay::OnActivate(int) {
    // A gate already gone is skipped without an error, and the label still hides.
    if (MathBallTrigger* gate = trigger.Get()) gate->gameObject().SetActive(false);
    gameObject().SetActive(false);
}
