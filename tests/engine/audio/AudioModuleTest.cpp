/*
 * Checks which device AudioModule::Create picks: the null one for headless runs or when the driver
 * fails, otherwise the mixer. Each test first selects an SDL driver through the environment,
 * because Create opens the device at once.
 */
#include "engine/audio/AudioModule.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty means the variable was not set, so the destructor removes it instead of leaving an
    // empty value.
    std::optional<std::string> old_;
};

TEST(AudioModule, HeadlessRunsGetTheNullDevice) {
    AudioDriverScope driver("dummy");
    EXPECT_TRUE(AudioModule::Create(true)->device().IsNull());
}

TEST(AudioModule, ADriverThatFailsFallsBackToTheNullDevice) {
    AudioDriverScope driver("no-such-driver");
    // Capture has to begin before Create, which logs the warning while falling back.
    LogCapture log;
    auto module = AudioModule::Create(false);
    EXPECT_TRUE(module->device().IsNull());
    EXPECT_TRUE(log.Contains("audio: no sound device (", LogLevel::Warning));
}

TEST(AudioModule, AWindowedRunOpensTheMixer) {
    AudioDriverScope driver("dummy");
    auto module = AudioModule::Create(false);
    if (module->device().IsNull()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(module->device().Format(), (AudioFormat{44100, 2}));
}

} // namespace
} // namespace engine
