/*
 * Computes what a gate makes of a count and checks a gate's operand against a lower bound for its
 * operation. Execute works in floats and throws on input it cannot use, while LevelValueProblem
 * takes a whole-number operand, asks LeastLevelValue for the bound and returns the objection as
 * text instead of throwing. Nothing is stored between calls.
 */
#include "game/swarm/MathOperation.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <fmt/format.h>

float MathOperationExtensions::Execute(MathOperation operation, float opValue, float value) {
    switch (operation) {
    case MathOperation::ADD:
        if (opValue <= 0) throw engine::InvalidOperation(fmt::format("ADD needs a value above 0, got {}", opValue));
        return opValue + value;
    case MathOperation::SUBTRACT:
        // Stops at zero: 5 less 8 gives 0, not -3.
        return std::max(0.0f, value - opValue);
    case MathOperation::MULTIPLY:
        return opValue * value;
    case MathOperation::DIVIDE:
        // Also keeps the division away from zero.
        if (opValue <= 0) throw engine::InvalidOperation(fmt::format("DIVIDE needs a value above 0, got {}", opValue));
        // The fraction is kept, 7 / 2 giving 3.5, so rounding is left to the caller.
        return value / opValue;
    }
    // Each case above returns or throws, so only a number cast from outside the enumeration gets
    // here.
    throw engine::InvalidOperation(fmt::format("Unknown math operation {}", static_cast<int>(operation)));
}

int MathOperationExtensions::LeastLevelValue(MathOperation operation) {
    // Execute does not fail for SUBTRACT 0 or MULTIPLY 0, but a gate of -0 is no gate, while x0
    // is a fair trap.
    return operation == MathOperation::MULTIPLY ? 0 : 1;
}

std::string MathOperationExtensions::LevelValueProblem(MathOperation operation, int opValue) {
    if (opValue >= LeastLevelValue(operation)) return {};
    const char* why = "";
    switch (operation) {
    case MathOperation::ADD: why = "adding 0 or less fails at every ball"; break;
    case MathOperation::SUBTRACT: why = "0 takes nothing away, and less would add"; break;
    case MathOperation::MULTIPLY: why = "a negative count fails at every ball"; break;
    case MathOperation::DIVIDE: why = "dividing by 0 or less fails at every ball"; break;
    }
    // MULTIPLY with -2 gives "MULTIPLY needs a value of 0 or more, got -2: a negative count fails
    // at every ball".
    return fmt::format("{} needs a value of {} or more, got {}: {}", engine::EnumName(operation),
                       LeastLevelValue(operation), opValue, why);
}
