#pragma once
// Where and why a JSON text does not parse, said without quoting the text: a data file may hold a
// key or a token (publisher.json), and a message goes to the terminal, the log and CI's output.
#include "engine/data/DataProblems.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The first fault nlohmann's parser finds in `text`, as a problem of `displayName`: its path is
/// the JSON pointer of the member being read when the parser stopped (of the innermost object or
/// list when it stopped between members), its message "not valid JSON: parse error at line L,
/// column C: " and the parser's words for the fault, with none of the text read. Nothing when
/// `text` parses.
std::optional<DataProblem> FindJsonFault(std::string_view text, const std::string& displayName);

} // namespace engine
