// The quick JSON reader against nlohmann's parser: whatever the quick one accepts, the full one
// must read to the same document. Anything the quick one declines is the full parser's to judge
// (with its messages and its duplicate-key check), so declining is never wrong.
#include "engine/data/PlainJson.h"
#include "fuzz/FuzzEngine.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = swarm_fuzz::Text(data, size);
    std::optional<nlohmann::json> quick = engine::ParsePlainJson(text);
    if (!quick) return 0;
    nlohmann::json full;
    try {
        full = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        std::abort();  // the quick reader took what is not JSON
    }
    // The dump tells 1 from 1.0 and unsigned from signed, which == does not.
    if (*quick != full || quick->dump() != full.dump()) std::abort();
    return 0;
}
