#pragma once
// The publishers' keys and tokens: never in code or scene data. They come from the data folder's
// publisher.json (values empty in the repository), each overridden by an environment variable
// SWARMBOWL_ and its name in upper snake case (SWARMBOWL_ANDROID_APP_TOKEN).
#include "engine/data/DataProblems.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Publisher {

/// The five settings. They are secrets: log them only through MaskSecret.
struct PublisherSettings {
    /// The settings file's name inside the data folder.
    static constexpr std::string_view FILE_NAME = "publisher.json";
    /// The first part of every environment override.
    static constexpr std::string_view ENV_PREFIX = "SWARMBOWL_";

    std::string appsFlyerDevKey;  // the AppsFlyer developer key
    std::string appsFlyerAppID;   // the AppsFlyer application id
    std::string appLovinSdkKey;   // the AppLovin SDK key
    std::string androidAppToken;  // the Adjust app token of the Android build
    std::string iosAppToken;      // the Adjust app token of the iOS build (not read here)

    /// The names as the file and the environment spell them, in the order above.
    static std::vector<std::string> Names();
    /// Reads `dataDir`/publisher.json with the environment overrides; problems (file, JSON path,
    /// what was expected) are added to `problems`. A missing file gives empty values. No problem
    /// quotes a value, and a key that is not one of Names() shows only as MaskSecret shows it.
    static PublisherSettings Read(const std::filesystem::path& dataDir, engine::DataProblems& problems);
    /// As Read, failing with EngineError listing the problems when there are any.
    static PublisherSettings Load(const std::filesystem::path& dataDir);
};

} // namespace Publisher
