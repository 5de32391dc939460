#pragma once
// The range of a count, size or rate field, kept light so component headers can declare it.
#include <string>

namespace engine {

/// The values a count, size or rate accepts, both ends included. Declared beside the field's
/// default (`static constexpr engine::Range PREALLOCATE_RANGE{0, 20000};`) and given to the
/// registry with the field; the reader refuses a value outside it, naming the range.
struct Range {
    double min = 0;
    double max = 0;
    /// "0..20000" as messages show it.
    std::string ToString() const;
};

/// True when a number lies in `range`; overloaded beside other field types that hold numbers.
inline bool WithinRange(double value, const Range& range) { return value >= range.min && value <= range.max; }

} // namespace engine
