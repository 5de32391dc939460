#pragma once
// Shared materials: equal descriptions read from data become one Material object, so the
// objects that use them are drawn in one instanced call.
#include "engine/render/Material.h"

#include <memory>

namespace engine {

namespace Materials {

/// The live material equal to `description`, or a new one made from it.
std::shared_ptr<Material> Shared(const Material& description);
/// The plain white lit material of renderers that name none.
std::shared_ptr<Material> Default();

} // namespace Materials

/// Field-by-field equality (the texture by identity).
bool SameLook(const Material& a, const Material& b);

} // namespace engine
