/*
 * Keeps one table of injection points, built on first use and keyed by exact type.
 */
#include "engine/inject/Injections.h"

namespace engine {

InjectionRegistry& InjectionRegistry::Instance() {
    static InjectionRegistry registry;
    return registry;
}

const std::vector<InjectionPoint>* InjectionRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    // Stays valid across later registrations, as unordered_map never moves its elements.
    return it == byType_.end() ? nullptr : &it->second;
}

} // namespace engine
