/*
 * Fetches the publishers' keys through the engine's text settings reader and copies them by name
 * into a plain struct. Load builds on Read and turns the problems it collected into one exception,
 * so its caller gets settings only from a read without problems.
 */
#include "publisher/PublisherSettings.h"

#include "engine/core/Errors.h"
#include "engine/data/Settings.h"

namespace Publisher {

std::vector<std::string> PublisherSettings::Names() {
    return {"appsFlyerDevKey", "appsFlyerAppID", "appLovinSdkKey", "androidAppToken", "iosAppToken"};
}

PublisherSettings PublisherSettings::Read(const std::filesystem::path& dataDir, engine::DataProblems& problems) {
    auto values = engine::ReadTextSettings(dataDir / FILE_NAME, Names(), ENV_PREFIX, problems);
    PublisherSettings s;
    // The keys here must match the strings in Names() letter for letter, since those are the names
    // the reader was given.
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
