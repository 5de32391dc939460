#pragma once
// InterfaceParts: every canvas and widget panel there is, so the UI finds the roots of its trees
// without a walk over every object of the scenes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

/// Counts `part` (a canvas or a widget panel, just made) among the interface's parts.
void AddInterfacePart(Component& part);
/// Stops counting `part` (being destroyed).
void RemoveInterfacePart(Component& part);
/// Every canvas and widget panel alive, in templates and on no object yet too.
const std::vector<Ref<Component>>& InterfaceParts();

} // namespace engine
