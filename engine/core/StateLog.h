#pragma once
// --state-log FILE: one line per frame, "FRAME HASH", the hash of the game's observable state.
// Two runs that log the same lines went through the same states, frame by frame: a replay proves
// itself by its log. The engine hashes its random generator; the wiring adds the parts it knows
// (rigid bodies, the swarm, the game state).
#include "engine/core/EngineModule.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// FNV-1a over the bytes given, 64 bits.
class StateHash {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    /// A plain value's bytes (numbers, vectors of floats).
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

/// Writes the state line of every frame at its end (frame step 9).
class StateLogModule : public EngineModule {
public:
    using Part = std::function<void(Engine&, StateHash&)>;
    /// Opens (truncates) `path`; EngineError when it cannot be written.
    explicit StateLogModule(const std::string& path);
    /// Adds a part of the state, hashed after the earlier ones every frame.
    void AddPart(Part part) { parts_.push_back(std::move(part)); }
    /// The hash of the state now: the random generator's state, then each part.
    std::uint64_t Hash(Engine& engine) const;

    void EndOfFrame(Engine& engine) override;
    void Shutdown(Engine&) override { out_.flush(); }

private:
    std::ofstream out_;
    std::vector<Part> parts_;
};

} // namespace engine
