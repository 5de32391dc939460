#include "engine/ui/InterfaceParts.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Ref<Component>>& Parts() {
    static std::vector<Ref<Component>> parts;
    return parts;
}

} // namespace

void AddInterfacePart(Component& part) { Parts().emplace_back(&part); }

void RemoveInterfacePart(Component& part) {
    auto& parts = Parts();
    const ObjectId id = part.Id();
    // From the back: the newest parts are usually the first to go (a screen unloaded, a popup closed).
    auto it = std::find_if(parts.rbegin(), parts.rend(), [&](const Ref<Component>& r) { return r.Id() == id; });
    if (it != parts.rend()) parts.erase(std::next(it).base());
}

const std::vector<Ref<Component>>& InterfaceParts() { return Parts(); }

} // namespace engine
