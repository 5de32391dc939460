#include "app/OptionCombinations.h"

#include <algorithm>
#include <string_view>

namespace app {
namespace {

// A command that runs no game: every option but the ones it reads would be ignored. --headless
// goes with each (none opens a window; the browser's page asks for one with every command).
struct ReadingCommand {
    std::string_view name;
    std::string_view does;
    std::vector<std::string_view> takes;
};

const ReadingCommand READING_COMMANDS[] = {
    {"--validate", "which only checks the data files", {"--data", "--headless", "--verbose"}},
    {"--prefs-dump", "which only prints the stored preferences", {"--prefs", "--headless", "--verbose"}},
    {"--analytics-dump", "which only prints the recorded analytics events", {"--prefs", "--analytics", "--headless", "--verbose"}},
};

// An option that a mode of the game would ignore, and why.
struct Refusal {
    std::string_view option;
    std::string_view with;
    std::string_view why;
};

const Refusal REFUSALS[] = {
    {"--input", "--autoplay", "the bot is the input"},
    {"--scene", "--autoplay", "the bot starts from \"Entry\", or from its stand with --autoplay-stand"},
    {"--frames", "--autoplay", "the bot stops after its levels"},
    {"--prefs", "--each", "every level is played from a temporary store of its own"},
    {"--analytics", "--autoplay-stand", "the stand has no menus and no publisher objects, so nothing reports an event"},
};

} // namespace

std::string RefusedCombination(const std::vector<std::string>& given) {
    auto has = [&](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    for (const ReadingCommand& command : READING_COMMANDS) {
        if (!has(command.name)) continue;
        for (const std::string& option : given)
            if (option != command.name && option != "--help" &&
                std::find(command.takes.begin(), command.takes.end(), option) == command.takes.end())
                return option + " does nothing with " + std::string(command.name) + ", " + std::string(command.does);
        return {};
    }
    for (const Refusal& r : REFUSALS)
        if (has(r.option) && has(r.with))
            return std::string(r.option) + " does nothing with " + std::string(r.with) + ": " + std::string(r.why);
    return {};
}

} // namespace app
