// The Adjust start: the token comes from the settings and never appears whole in a log or the file.
#include "engine/core/GameObject.h"
#include "publisher/SecretMask.h"
#include "publisher/ostrevo/AdjustSdk.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

const char* STARTER = R"({"name": "Attribution", "components": [{"type": "AdjustStarter"}]})";

// Texts shorter than eight characters show none of their own, only the count: seven give ...(+7).
// From eight on the first four appear, so at least four stay hidden: eight give abcd...(+4).
TEST(SecretMask, ShowsFourCharactersThenTheCountOfTheRest) {
    const std::pair<const char*, const char*> table[] = {
        {"", "(empty)"},
        {"a", "...(+1)"},
        {"abcd", "...(+4)"},
        {"abcdefg", "...(+7)"},
        {"abcdefgh", "abcd...(+4)"},
        {"2fm9gkqubvpc", "2fm9...(+8)"},
    };
    for (const auto& [secret, shown] : table) EXPECT_EQ(Publisher::MaskSecret(secret), shown) << secret;
}

TEST_F(PublisherTest, AdjustStartsWithTheTokenMaskedInTheLogAndTheFile) {
    const std::string token = "2fm9gkqubvpc";
    // Has to be set before Load, whose first frame already starts Adjust. SetUp has cleared the
    // variable before this and TearDown clears it again, so the token does not reach other tests.
    setenv("SWARMBOWL_ANDROID_APP_TOKEN", token.c_str(), 1);
    engine::LogCapture log;
    Load(WithBus(STARTER));

    EXPECT_TRUE(log.Contains("Initing Adjust for Android with token 2fm9...(+8)", engine::LogLevel::Info));
    // The starter sits on the object Attribution; the SDK component is expected on a separate
    // object named Adjust.
    engine::GameObject* adjust = ctx->scenes().FindObjectByName("Adjust");
    ASSERT_NE(adjust, nullptr);
    EXPECT_NE(adjust->GetComponent<Publishers::Ostrevo::Adjust>(), nullptr);
    EXPECT_EQ(Events(), std::vector<std::string>{
                            R"x(Adjust start {"appToken":"2fm9...(+8)","environment":"production","logLevel":"info","sendInBackground":true})x"});
    EXPECT_EQ(Records()[0].userId, Publisher::PubSDK::UserId());

    // Searches each captured entry, not just the start message, for the whole token.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
    EXPECT_EQ(FileText().find(token), std::string::npos);
    // Not even its longer pieces.
    EXPECT_EQ(FileText().find(token.substr(4)), std::string::npos);
}

// With the environment cleared and the repository's keys empty, the token is empty. That is logged
// as an error and must not throw or stop the scene.
TEST_F(PublisherTest, AdjustWithoutAnAndroidTokenStartsNothing) {
    engine::LogCapture log;
    Load(WithBus(STARTER));
    EXPECT_TRUE(log.Contains("No Android app token set for Adjust", engine::LogLevel::Error));
    EXPECT_EQ(ctx->scenes().FindObjectByName("Adjust"), nullptr);
    EXPECT_TRUE(Records().empty());
    // The rest of the game goes on.
    EXPECT_TRUE(Publisher::PubSDK::Initialized());
    ctx->Step(3);
}

TEST_F(PublisherTest, AdjustTakesTheTokenFromTheSettingsFile) {
    std::ofstream(dir / "publisher.json") << R"({"androidAppToken": "filetoken123", "iosAppToken": "ios"})";
    // Settings are read from the engine's data folder, so the engine is rebuilt on the folder
    // holding the new file. No environment variable is set, so the file's token is used; its
    // twelve characters show as file...(+8).
    Restart(dir);
    engine::LogCapture log;
    Load(WithBus(STARTER));
    EXPECT_TRUE(log.Contains("Initing Adjust for Android with token file...(+8)"));
    ASSERT_EQ(Records().size(), 1u);
}

} // namespace
