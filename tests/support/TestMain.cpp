// The main of every test executable: the drivers that let rendering and sound run without a
// display or a sound card, unless the caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

// Mesa and libdbus leak on purpose inside anything that opens GL; the leak reports would drown ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
