// The publishers' keys: a settings file in the data folder, overridden by the environment.
#include "engine/core/Errors.h"
#include "engine/data/Settings.h"
#include "publisher/PublisherSettings.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

using Publisher::PublisherSettings;

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns and a test reads it back. Writing again to the same path replaces the old text. The
// folder must exist already; the fixture's SetUp makes it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(PublisherSettingsNames, EnvironmentNamesAreUpperSnakeCase) {
    // A run of capitals stays one word up to the capital that starts the next one, so HTTPServer
    // gives HTTP_SERVER. A digit starts no word: Server2Port gives SERVER2_PORT.
    const std::pair<const char*, const char*> table[] = {
        {"appsFlyerDevKey", "SWARMBOWL_APPS_FLYER_DEV_KEY"},
        {"appsFlyerAppID", "SWARMBOWL_APPS_FLYER_APP_ID"},
        {"appLovinSdkKey", "SWARMBOWL_APP_LOVIN_SDK_KEY"},
        {"androidAppToken", "SWARMBOWL_ANDROID_APP_TOKEN"},
        {"iosAppToken", "SWARMBOWL_IOS_APP_TOKEN"},
        {"HTTPServer2Port", "SWARMBOWL_HTTP_SERVER2_PORT"},
    };
    for (const auto& [name, env] : table) EXPECT_EQ(engine::SettingEnvironmentName("SWARMBOWL_", name), env) << name;
}

TEST_F(PublisherTest, TheRepositoryShipsEmptyKeys) {
    engine::DataProblems problems;
    const PublisherSettings s = PublisherSettings::Read(SWARMBOWL_ASSETS_DIR, problems);
    EXPECT_TRUE(problems.empty()) << engine::FormatProblems(problems);
    // The list names the settings by hand, so a new one is checked here only once it is added.
    for (const std::string* v : {&s.appsFlyerDevKey, &s.appsFlyerAppID, &s.appLovinSdkKey, &s.androidAppToken, &s.iosAppToken})
        EXPECT_EQ(*v, "");
}

TEST_F(PublisherTest, TheEnvironmentOverridesTheFile) {
    Write(dir / "publisher.json", R"({"appsFlyerDevKey": "file-dev", "appLovinSdkKey": "file-lovin", "androidAppToken": "file-token"})");
    // These variables belong to the process and would reach later tests; the fixture's TearDown
    // unsets them.
    setenv("SWARMBOWL_ANDROID_APP_TOKEN", "env-token", 1);
    setenv("SWARMBOWL_APPS_FLYER_APP_ID", "env-app", 1);
    // Set but empty counts as unset.
    setenv("SWARMBOWL_APP_LOVIN_SDK_KEY", "", 1);
    const PublisherSettings s = PublisherSettings::Load(dir);
    EXPECT_EQ(s.appsFlyerDevKey, "file-dev");
    EXPECT_EQ(s.appsFlyerAppID, "env-app");
    EXPECT_EQ(s.appLovinSdkKey, "file-lovin");
    EXPECT_EQ(s.androidAppToken, "env-token");
    EXPECT_EQ(s.iosAppToken, "");
    // A folder without the file: only the environment.
    const PublisherSettings none = PublisherSettings::Load(dir / "nowhere");
    EXPECT_EQ(none.androidAppToken, "env-token");
    EXPECT_EQ(none.appsFlyerDevKey, "");
}

TEST_F(PublisherTest, BadSettingsAreReportedWithFileAndPath) {
    const std::pair<const char*, const char*> table[] = {
        {R"({"androidAppToken": 12})", "publisher.json: /androidAppToken: expected text, got number"},
        // A key that is not a setting's name is masked: it may be a token in the wrong place.
        {R"({"androidAppTokne": "x"})", "publisher.json: /andr...(+11): unknown setting; expected one of appsFlyerDevKey"},
        {R"(["x"])", "publisher.json: expected an object of settings"},
        {R"({"androidAppToken": )", "publisher.json"},
    };
    // Read collects problems for the caller while Load throws on the same file, so each row is put
    // through both. In the masked row the key has 15 letters: 4 are shown and 11 counted.
    for (const auto& [text, expected] : table) {
        Write(dir / "publisher.json", text);
        engine::DataProblems problems;
        PublisherSettings::Read(dir, problems);
        // An assertion rather than an expectation, because the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].ToString().find(expected), std::string::npos) << problems[0].ToString();
        EXPECT_THROW(PublisherSettings::Load(dir), engine::EngineError) << text;
    }
    // A bootstrap over bad settings fails before it makes anything.
    Restart(dir);
    // Capturing starts before the scene loads, since the error is logged during the load or its
    // first frame. The folder still holds the last row's broken file.
    engine::LogCapture log;
    Load(WithBus());
    EXPECT_FALSE(Publisher::PubSDK::Initialized());
    EXPECT_TRUE(log.Contains("publisher.json", engine::LogLevel::Error));
}

} // namespace
