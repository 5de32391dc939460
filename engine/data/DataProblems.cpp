/*
 * Turns data problems into printable text, leaving out the path when it is empty; no problems give
 * an empty string.
 */
#include "engine/data/DataProblems.h"

namespace engine {

std::string DataProblem::ToString() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

std::string FormatProblems(const DataProblems& problems) {
    std::string out;
    for (const auto& p : problems) {
        if (!out.empty()) out += '\n';
        out += p.ToString();
    }
    return out;
}

} // namespace engine
