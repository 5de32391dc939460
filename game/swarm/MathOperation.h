#pragma once
// MathOperation: the arithmetic a gate applies to the swarm's ball count.
#include "engine/data/FieldTraits.h"

#include <string>
#include <string_view>
#include <utility>

/// What a gate does to the count; stored as an int, named in data files.
enum class MathOperation : int { ADD = 0, SUBTRACT = 1, MULTIPLY = 2, DIVIDE = 3 };

template <> struct engine::EnumTraits<MathOperation> {
    static constexpr std::pair<std::string_view, MathOperation> members[] = {
        {"ADD", MathOperation::ADD},
        {"SUBTRACT", MathOperation::SUBTRACT},
        {"MULTIPLY", MathOperation::MULTIPLY},
        {"DIVIDE", MathOperation::DIVIDE}};
};

/// The gate arithmetic as a pure function.
struct MathOperationExtensions {
    MathOperationExtensions() = delete;

    /// `value` changed by `operation` with `opValue`, in single precision: ADD opValue + value,
    /// SUBTRACT max(0, value - opValue), MULTIPLY opValue × value, DIVIDE value / opValue.
    /// InvalidOperation for ADD or DIVIDE with opValue <= 0 and for a value outside the enumeration.
    static float Execute(MathOperation operation, float opValue, float value);

    /// The least operand a level may give a gate of `operation`, and what a 0 does there:
    /// ADD 1 (adding 0 or less fails at every ball), SUBTRACT 1 (0 takes nothing away and a
    /// negative value would add), MULTIPLY 0 (x0 empties the swarm, a trap a level may set; a
    /// negative product fails at every ball), DIVIDE 1 (dividing by 0 or less fails at every ball).
    static int LeastLevelValue(MathOperation operation);
    /// Why `opValue` cannot stand on a gate of `operation` in a level ("ADD needs a value of 1 or
    /// more, got 0: ..."), or an empty text when it can.
    static std::string LevelValueProblem(MathOperation operation, int opValue);
};
