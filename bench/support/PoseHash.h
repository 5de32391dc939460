#pragma once
// FNV-1a over the bits of floats (places and turns of bodies after a run): a change that should
// leave results alone must leave the hash alone too. Folded to 48 bits, which a counter keeps exactly.
#include <bit>
#include <cstdint>

namespace bench_support {

class PoseHash {
public:
    /// Mixes the bits of `v` in.
    void Add(float v) {
        h_ ^= std::bit_cast<std::uint32_t>(v);
        h_ *= 1099511628211ull;
    }
    /// The hash so far, as a benchmark counter holds it.
    double Counter() const { return static_cast<double>((h_ ^ (h_ >> 48)) & 0xFFFFFFFFFFFFull); }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

} // namespace bench_support
