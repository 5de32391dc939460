/*
 * Keeps the one list behind all three functions, built on first use, so a part can register
 * however early it is constructed.
 */
#include "engine/ui/InterfaceParts.h"

#include "engine/core/LiveList.h"

namespace engine {
namespace {

LiveList<Component>& Parts() {
    static LiveList<Component> parts;
    return parts;
}

} // namespace

void AddInterfacePart(Component& part) { Parts().Add(part); }

void RemoveInterfacePart(Component& part) { Parts().Remove(part); }

const std::vector<Ref<Component>>& InterfaceParts() { return Parts().Items(); }

} // namespace engine
