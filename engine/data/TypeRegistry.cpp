/*
 * Stores component type entries and finds them by C++ type or by registered name. byType_ owns
 * each TypeInfo through a unique_ptr and byName_ only points at it, so an entry keeps its address
 * when either table grows. Register and Of take their entry from Slot and then fill it in.
 */
#include "engine/data/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Slot(std::type_index type) {
    auto& slot = byType_[type];
    if (!slot) slot = std::make_unique<TypeInfo>();
    else if (!slot->name.empty()) {
        // Frees the old name before a type is registered again, but only while that name still
        // leads to this entry, since another type may have taken it over.
        auto it = byName_.find(slot->name);
        if (it != byName_.end() && it->second == slot.get()) byName_.erase(it);
    }
    return *slot;
}

std::string TypeRegistry::DemangledName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : t.name();
    // Keeps what follows the last "::", so "engine::Camera" gives "Camera".
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : byName_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
