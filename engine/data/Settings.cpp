/*
 * Derives environment variable names from setting names and gathers setting values in layers:
 * empty text first, then the JSON file, then the environment. Faults in the file are added to the
 * caller's problem list and do not stop the later layers, so a caller has to look at that list as
 * well as the returned map.
 */
#include "engine/data/Settings.h"

#include "engine/data/SceneReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

std::string SettingEnvironmentName(std::string_view prefix, std::string_view name) {
    // The prefix is copied as it stands and no separator is added: "APP" with "key" gives
    // "APPKEY".
    std::string out(prefix);
    auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // In "HTTPServer" only the S has a capital before it and a small letter after, giving
        // HTTP_SERVER. By the same rule "appIDs" becomes APP_I_DS.
        if (i > 0 && upper(c)) {
            const char before = name[i - 1];
            const bool after = i + 1 < name.size() && lower(name[i + 1]);
            // A word starts at a capital after a small letter or digit ("appId"), or at the last
            // capital of a run that a small letter follows ("HTTPServer"); "ID" stays one word.
            if (lower(before) || digit(before) || (upper(before) && after)) out += '_';
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::map<std::string, std::string> ReadTextSettings(const std::filesystem::path& file, const std::vector<std::string>& names,
                                                    std::string_view envPrefix, DataProblems& problems) {
    std::map<std::string, std::string> values;
    for (const auto& n : names) values[n] = "";
    std::error_code ec;
    // With an error_code, exists does not throw; a failed lookup returns false and passes for a
    // missing file.
    if (std::filesystem::exists(file, ec)) {
        if (auto doc = ReadJsonFile(file, problems)) {
            const std::string shown = DisplayPath(file);
            if (!doc->is_object()) {
                problems.push_back({shown, "", "expected an object of settings"});
            } else {
                for (const auto& [key, value] : doc->items()) {
                    if (std::find(names.begin(), names.end(), key) == names.end()) {
                        std::string known;
                        for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
                        problems.push_back({shown, PointerStep(key), "unknown setting; expected one of " + known});
                    } else if (!value.is_string()) {
                        // Gives only the JSON type, keeping the value itself out of the message.
                        problems.push_back({shown, PointerStep(key), std::string("expected text, got ") + value.type_name()});
                    } else {
                        values[key] = value.get<std::string>();
                    }
                }
            }
        }
    }
    for (const auto& n : names) {
        const std::string env = SettingEnvironmentName(envPrefix, n);
        // An empty variable counts as unset, so the environment cannot blank a value from the
        // file.
        if (const char* v = std::getenv(env.c_str()); v && *v) values[n] = v;
    }
    return values;
}

} // namespace engine
