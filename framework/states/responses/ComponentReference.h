#pragma once
// ComponentReference: one component named in scene data by its object and its type, for
// responses that act on chosen components rather than whole objects.
//   "components": [ {"object": "Panel/Glow", "type": "PointLight"}, null ]
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"

namespace Orvane::GameStateManagement::Responses {

/// A handle to a component; empty when the data gave null or the component is gone.
struct ComponentReference {
    engine::Ref<engine::Component> component;
};

} // namespace Orvane::GameStateManagement::Responses

/// Reads {"object": path in this file, "type": registered type name}: the first component of
/// that type on that object; null gives an empty entry. A clone's entries follow the clones.
template <> struct engine::FieldTraits<Orvane::GameStateManagement::Responses::ComponentReference> {
    using R = Orvane::GameStateManagement::Responses::ComponentReference;
    static void Read(const nlohmann::json& j, R& out, ReadContext& ctx);
    static nlohmann::json Write(const R&) { return nullptr; }
    static void Copy(const R& from, R& to, const CloneMap& map) { to.component = map.Map(from.component); }
};
