/*
 * Turns problems found in data files into printable text, and keys into steps of a JSON pointer.
 */
#include "engine/data/DataProblems.h"

namespace engine {

std::string DataProblem::ToString() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

std::string PointerStep(std::string_view key) {
    std::string out = "/";
    // One pass, so the "~" of an escape is not escaped again: "a/b" gives "/a~1b".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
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
