/*
 * Checks which folder DefaultPreferencesPath picks from XDG_DATA_HOME and HOME. ScopedEnv changes
 * the process's real environment, so each test holds its guards in local variables until the path
 * has been computed.
 */
#include "engine/prefs/PreferencesPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The text is copied because setenv or unsetenv may invalidate the pointer from getenv. An
        // unset variable leaves old_ empty, which the destructor turns back into unset rather than
        // into "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferencesPathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/swarmbowl/prefs.sqlite3"},
        {nullptr, "/home/p", "/home/p/.local/share/swarmbowl/prefs.sqlite3"},
        {"", "/home/p", "/home/p/.local/share/swarmbowl/prefs.sqlite3"},
        {"relative/dir", "/home/p", "/home/p/.local/share/swarmbowl/prefs.sqlite3"},
    };
    // The guards die at the end of each pass, so no case sees the values of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultPreferencesPath(), std::filesystem::path(c.expected));
    }
}

TEST(PreferencesPathTest, WithoutHomeUsesTheAccountsHomeFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const auto path = DefaultPreferencesPath();
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(path.string().ends_with("/.local/share/swarmbowl/prefs.sqlite3")) << path;
}

} // namespace
} // namespace engine
