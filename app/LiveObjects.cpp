/*
 * Counts the live objects in one walk over the object table and compares two such counts type by
 * type. To see growth, take one count before a long run and one after, then ask the later one for
 * its differences from the earlier. Objects that are neither game objects nor components are left
 * out.
 */
#include "app/LiveObjects.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

namespace app {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, so it is released with free; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace

std::string LiveObjects::Summary() const { return fmt::format("{} objects, {} components", gameObjects, components); }

std::string LiveObjects::DifferencesFrom(const LiveObjects& before) const {
    // Both maps feed the set, so a type present on one side only still shows, as 3 -> 0 or 0 -> 3.
    std::set<std::string> types;
    for (const auto& [type, n] : before.componentsByType) types.insert(type);
    for (const auto& [type, n] : componentsByType) types.insert(type);
    auto count = [](const LiveObjects& l, const std::string& type) {
        auto it = l.componentsByType.find(type);
        return it == l.componentsByType.end() ? std::size_t{0} : it->second;
    };
    std::string lines;
    for (const std::string& type : types)
        if (count(before, type) != count(*this, type))
            lines += fmt::format("{}: {} -> {}\n", type, count(before, type), count(*this, type));
    return lines;
}

LiveObjects CountLiveObjects() {
    LiveObjects live;
    engine::ObjectTable::Instance().ForEachLive([&](const engine::Object& object) {
        if (dynamic_cast<const engine::GameObject*>(&object)) ++live.gameObjects;
        else if (dynamic_cast<const engine::Component*>(&object)) {
            ++live.components;
            ++live.componentsByType[TypeName(typeid(object))];
        }
    });
    return live;
}

} // namespace app
