/*
 * Computes a gate's raw result and leaves rounding to the caller: 5 divided by 2 comes back as
 * 2.5.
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
        // Stops at zero: 5 minus 8 gives 0, not -3.
        return std::max(0.0f, value - opValue);
    case MathOperation::MULTIPLY:
        // Takes operands of either sign, so -2 times 10 returns -20 and the caller must cope with
        // a negative count.
        return opValue * value;
    case MathOperation::DIVIDE:
        // Also keeps the division away from zero.
        if (opValue <= 0) throw engine::InvalidOperation(fmt::format("DIVIDE needs a value above 0, got {}", opValue));
        return value / opValue;
    }
    throw engine::InvalidOperation(fmt::format("Unknown math operation {}", static_cast<int>(operation)));
}
