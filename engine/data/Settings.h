#pragma once
// Settings that must not live in code or scene data (service keys and tokens): text values under
// names in one JSON file, each of which an environment variable can override for a build or a run.
#include "engine/data/DataProblems.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The environment name of a setting: `prefix` then `name` in upper snake case
/// ("SWARMBOWL_", "appsFlyerAppID" gives "SWARMBOWL_APPS_FLYER_APP_ID").
std::string SettingEnvironmentName(std::string_view prefix, std::string_view name);

/// The values of `names`: from `file` (a JSON object of text values), each replaced by its
/// environment variable when that is set and not empty. A missing file gives empty values.
/// A file that does not parse, a value that is not text or a name not in `names` adds a problem
/// (FILE, JSON path, what was expected); the values read so far are still returned. Values are
/// secrets: nothing here logs them.
std::map<std::string, std::string> ReadTextSettings(const std::filesystem::path& file, const std::vector<std::string>& names,
                                                    std::string_view envPrefix, DataProblems& problems);

} // namespace engine
