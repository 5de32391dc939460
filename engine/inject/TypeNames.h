#pragma once
// How the container names types in its messages.
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// The C++ name of a type, demangled ("Orvane::GameSettings").
std::string DemangledTypeName(const std::type_info& type);

/// A component's registered name when it has one, else its C++ name.
template <class T> std::string TypeDisplayName() {
    if constexpr (std::is_base_of_v<Component, T>)
        if (const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T))) return info->name;
    return DemangledTypeName(typeid(T));
}

} // namespace engine
