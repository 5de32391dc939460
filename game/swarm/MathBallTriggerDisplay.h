#pragma once
// MathBallTriggerDisplay: a gate's label ("+10", "x2"), which hides the gate once it is used.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class MathBallTrigger;
enum class MathOperation : int;

/// Sits on the object with the label's TextMesh. At the gate's first activation it switches off
/// the gate's object and then its own: the gate is gone for the rest of the level.
class MathBallTriggerDisplay : public engine::Component {
public:
    /// The gate it labels (data: "trigger").
    engine::Ref<MathBallTrigger> trigger;

    /// Writes the label of the gate into the TextMesh on this object (the level data already holds
    /// it; the game does not call this). EngineError "Unknown math operation" for an operation
    /// outside the enumeration.
    void UpdateText();
    /// The label of a gate: "+", "-", "x" or "/" for the operation, followed by `value` in decimal.
    /// EngineError "Unknown math operation" for an operation outside the enumeration.
    static std::string Label(MathOperation operation, int value);

    /// Listens to the gate's activations.
    void Start() override;
    /// The gate fired: hides the gate, then the label.
    void OnActivate(int activationId);
};
