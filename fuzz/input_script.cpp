// Input scripts (--input FILE): one event per line, refused with an error of the engine's kinds.
#include "engine/input/InputScript.h"
#include "fuzz/FuzzEngine.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::ParseInputScript(swarm_fuzz::Text(data, size), "fuzz.txt");
    } catch (const std::exception&) {
        // Refused: the reason names the line.
    }
    return 0;
}
