#pragma once
// What is alive in the object table, for long runs that must not grow: how many game objects and
// components, and the components by type.
#include <cstddef>
#include <map>
#include <string>

namespace app {

/// The live objects of the process at one moment.
struct LiveObjects {
    std::size_t gameObjects = 0;
    std::size_t components = 0;
    std::map<std::string, std::size_t> componentsByType;  // demangled C++ type name -> count

    /// "N objects, M components".
    std::string Summary() const;
    /// One "type: before -> after" line per component type whose count differs from `before`.
    std::string DifferencesFrom(const LiveObjects& before) const;
    friend bool operator==(const LiveObjects&, const LiveObjects&) = default;
};

/// Counts every game object and component alive now (templates and their clones included).
LiveObjects CountLiveObjects();

} // namespace app
