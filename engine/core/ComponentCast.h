#pragma once
// ComponentCast: a component's dynamic_cast with the answer remembered per dynamic type.
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

/// How many dynamic types ComponentCast<T> remembers for each T; further ones are cast each time.
inline constexpr int COMPONENT_CAST_TYPES = 128;

/// The same as `dynamic_cast<T*>(c)`. A complete object of one type always has its T part at the
/// same offset from its Component part (component types use no virtual inheritance), so each
/// thread casts once per dynamic type and T and then adds the remembered offset. GetComponent
/// runs this for every component it passes, the swarm asks it for every ball every step, and a
/// scene-wide search meets every type of the scene (about eighty in the gameplay scene).
template <class T> T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    constexpr std::ptrdiff_t NOT_A_T = PTRDIFF_MIN;
    constexpr std::size_t MASK = COMPONENT_CAST_TYPES - 1;
    static_assert((COMPONENT_CAST_TYPES & MASK) == 0, "a power of two");
    // Plain data, so no guard: an open-addressed table per thread and per T, keyed by the
    // type_info's address and filled as types are met.
    thread_local Entry table[COMPONENT_CAST_TYPES];
    const std::type_info* type = &typeid(*c);
    auto key = reinterpret_cast<std::uintptr_t>(type);
    std::size_t slot = static_cast<std::size_t>(((key >> 3) * 0x9E3779B97F4A7C15ull) >> 32) & MASK;
    for (std::size_t probes = 0; probes <= MASK; ++probes, slot = (slot + 1) & MASK) {
        Entry& e = table[slot];
        if (e.type == type)
            return e.offset == NOT_A_T ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        if (!e.type) {
            T* t = dynamic_cast<T*>(c);
            e = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : NOT_A_T};
            return t;
        }
    }
    // A T asked of more types than the table holds: the rest are cast each time.
    return dynamic_cast<T*>(c);
}

} // namespace engine
