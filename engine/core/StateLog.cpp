/*
 * Each frame becomes one text line, the frame number and 16 hex digits, by folding the generator's
 * words and then the added parts, in the order they were added, into a fresh StateHash.
 */
#include "engine/core/StateLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace engine {

StateLogModule::StateLogModule(const std::string& path) : out_(path, std::ios::trunc) {
    if (!out_) throw EngineError("cannot write the state log " + path);
}

std::uint64_t StateLogModule::Hash(Engine& engine) const {
    StateHash hash;
    hash.Add(Random::StateWords());
    for (const Part& part : parts_) part(engine, hash);
    return hash.value();
}

void StateLogModule::EndOfFrame(Engine& engine) {
    out_ << fmt::format("{} {:016x}\n", engine.time().frameCount(), Hash(engine));
}

} // namespace engine
