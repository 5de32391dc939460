#pragma once
// ComponentCast: a component's dynamic_cast with the answer remembered per dynamic type.
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

/// The same as `dynamic_cast<T*>(c)`. A complete object of one type always has its T part at the
/// same offset from its Component part (component types use no virtual inheritance), so each
/// thread casts once per dynamic type and T and then adds the remembered offset. GetComponent
/// runs this for every component it passes, and the swarm asks it for every ball every step.
template <class T> T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    constexpr std::ptrdiff_t NOT_A_T = PTRDIFF_MIN;
    constexpr int SIZE = 16;
    // Plain data, so no guard: a table per thread and per T, filled as types are met.
    thread_local Entry table[SIZE];
    thread_local int used = 0;
    const std::type_info* type = &typeid(*c);
    for (int i = 0; i < used; ++i)
        if (table[i].type == type)
            return table[i].offset == NOT_A_T ? nullptr
                                              : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + table[i].offset);
    T* t = dynamic_cast<T*>(c);
    // A T asked of more types than the table holds: the rest are cast each time.
    if (used < SIZE)
        table[used++] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : NOT_A_T};
    return t;
}

} // namespace engine
