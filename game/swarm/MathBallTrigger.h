#pragma once
// MathBallTrigger: a gate that sets the swarm's ball count by an arithmetic operation.
#include "game/swarm/BaseBallTrigger.h"
#include "game/swarm/MathOperation.h"

/// On activation finds the scene's swarm and sets its count to the operation applied to it,
/// rounded half to even and held at the project's maxBalls (with a warning when it is cut).
class MathBallTrigger : public BaseBallTrigger {
public:
    /// The gate's operation (data: "operation").
    MathOperation Operation() const { return operation; }
    /// The operand (data: "operationValue").
    int OperationValue() const { return operationValue; }

    /// The count a gate makes of `ballCount`: the operation in single precision, rounded half to
    /// even; a result above `maxBalls` is `maxBalls`, one below int's range is int's least.
    /// InvalidOperation as MathOperationExtensions::Execute.
    static int ResultFor(MathOperation operation, int operationValue, int ballCount, int maxBalls,
                         float* wanted = nullptr);

protected:
    void Activate(engine::Collider& other) override;

private:
    friend void RegisterTriggerTypes();
    MathOperation operation = MathOperation::ADD;
    int operationValue = 0;
};
