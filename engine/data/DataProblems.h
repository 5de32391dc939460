#pragma once
// Problems found in a data file, each with the file and the JSON path that holds it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One problem: `FILE: JSON-PATH: problem` when printed.
struct DataProblem {
    std::string file;
    std::string path;  // a JSON pointer ("/objects/4/components/1/operation"), empty for the whole file
    std::string message;
    /// The printed line.
    std::string ToString() const;
};

/// The problems of one read, in the order they were found.
using DataProblems = std::vector<DataProblem>;

/// `key` as one step of a JSON pointer: "/" then the key with "~" written "~0" and "/" written "~1".
std::string PointerStep(std::string_view key);

/// Joins problems one per line.
std::string FormatProblems(const DataProblems& problems);

} // namespace engine
