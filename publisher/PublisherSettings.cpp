#include "publisher/PublisherSettings.h"

#include "engine/core/Errors.h"
#include "engine/data/Settings.h"
#include "publisher/SecretMask.h"

#include <algorithm>

namespace Publisher {
namespace {

// A JSON pointer step back to the key it names ("~1" is "/", "~0" is "~").
std::string KeyOf(std::string_view step) {
    std::string key;
    for (std::size_t i = 0; i < step.size(); ++i) {
        if (step[i] == '~' && i + 1 < step.size() && (step[i + 1] == '0' || step[i + 1] == '1')) key += step[++i] == '0' ? '~' : '/';
        else key += step[i];
    }
    return key;
}

// A problem's path as it may be shown: a setting's name stays, and the path ends there (below it
// is only a value that should have been text); any other key is masked, as it may be a token
// pasted where a name belongs.
std::string ShownPath(const std::string& path, const std::vector<std::string>& names) {
    if (path.empty()) return path;
    const std::size_t end = path.find('/', 1);
    const std::string key = KeyOf(std::string_view(path).substr(1, end == std::string::npos ? std::string::npos : end - 1));
    if (std::find(names.begin(), names.end(), key) != names.end()) return engine::PointerStep(key);
    return "/" + MaskSecret(key);
}

// A message as it may be shown: a key it quotes (the readers quote one at most: "the key "x"
// appears twice") is masked unless it is a setting's name.
std::string ShownMessage(const std::string& message, const std::vector<std::string>& names) {
    const std::size_t first = message.find('"'), last = message.rfind('"');
    if (first == std::string::npos || first == last) return message;
    const std::string key = message.substr(first + 1, last - first - 1);
    if (std::find(names.begin(), names.end(), key) != names.end()) return message;
    return message.substr(0, first + 1) + MaskSecret(key) + message.substr(last);
}

} // namespace

std::vector<std::string> PublisherSettings::Names() {
    return {"appsFlyerDevKey", "appsFlyerAppID", "appLovinSdkKey", "androidAppToken", "iosAppToken"};
}

PublisherSettings PublisherSettings::Read(const std::filesystem::path& dataDir, engine::DataProblems& problems) {
    const std::size_t before = problems.size();
    const auto names = Names();
    auto values = engine::ReadTextSettings(dataDir / FILE_NAME, names, ENV_PREFIX, problems);
    // The readers name keys as they found them; here a key that is not a setting's name may be a
    // token in the wrong place.
    for (std::size_t i = before; i < problems.size(); ++i) {
        problems[i].path = ShownPath(problems[i].path, names);
        problems[i].message = ShownMessage(problems[i].message, names);
    }
    PublisherSettings s;
    s.appsFlyerDevKey = values["appsFlyerDevKey"];
    s.appsFlyerAppID = values["appsFlyerAppID"];
    s.appLovinSdkKey = values["appLovinSdkKey"];
    s.androidAppToken = values["androidAppToken"];
    s.iosAppToken = values["iosAppToken"];
    return s;
}

PublisherSettings PublisherSettings::Load(const std::filesystem::path& dataDir) {
    engine::DataProblems problems;
    PublisherSettings s = Read(dataDir, problems);
    if (!problems.empty()) throw engine::EngineError(engine::FormatProblems(problems));
    return s;
}

} // namespace Publisher
