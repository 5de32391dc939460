#pragma once
// Which options go together: a command that only reads (--validate, the dumps) takes only what it
// reads, and the bot refuses the options it would ignore. Kept apart from the parsing so that the
// table reads in one place.
#include <string>
#include <vector>

namespace app {

/// The refusal for options given together that do not go together, as one line without the
/// program's name ("--seed does nothing with --validate, which only checks the data files"), or
/// empty when they go together. `given` holds the long names ("--seed") of the options on the
/// command line.
std::string RefusedCombination(const std::vector<std::string>& given);

} // namespace app
