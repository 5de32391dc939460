/*
 * Watches PreferencesModule write to disk by opening a second Preferences on the same file at each
 * stage. The first value must be missing before a frame step and present after it; a later one
 * must appear once the context is gone.
 */
#include "engine/prefs/PreferencesModule.h"

#include "TempFolder.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PreferencesModuleTest, TheFrameLoopSavesChangesAndShutdownSavesTheRest) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        testing_support::TestContext context;
        auto& module = context.engine().AddModule(std::make_unique<PreferencesModule>(file));
        module.Prefs().SetInt("Release_LastStartedLevel", 2);
        EXPECT_FALSE(Preferences(file).HasKey("Release_LastStartedLevel"));

        context.Step();
        EXPECT_FALSE(module.Prefs().IsDirty());
        EXPECT_EQ(Preferences(file).GetInt("Release_LastStartedLevel"), 2);

        // No Step follows, so only the teardown at the closing brace can write this value.
        module.Prefs().SetInt("Release_MaxFinishedLevel", 1);
    }
    EXPECT_EQ(Preferences(file).GetInt("Release_MaxFinishedLevel", -1), 1);
}

} // namespace
} // namespace engine
