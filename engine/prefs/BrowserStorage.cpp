#include "engine/prefs/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace engine {

void CopyToBrowserStorage() {
    // The page may have run the game without BrowserStorage.js's set-up (a test harness, say).
    EM_ASM({
        if (Module['browserStorage']) Module['browserStorage'].copy();
    });
}

} // namespace engine
#endif
