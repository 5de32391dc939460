#pragma once
// A transition named in scene data: the path of its object, which takes the first transition on
// it, or {"object": path, "type": "ScaleTransition"} for one of several on an object.
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"

namespace Orvane::GameStateManagement::Transitions {

class Transition;

/// A handle to a transition; empty when the data gave null or the transition is gone.
struct TransitionRef {
    engine::Ref<Transition> transition;
};

} // namespace Orvane::GameStateManagement::Transitions

/// Reads a path (first Transition on that object) or {"object": path, "type": name} (the first
/// component of that registered transition type); null gives an empty entry. Clones follow the clones.
template <> struct engine::FieldTraits<Orvane::GameStateManagement::Transitions::TransitionRef> {
    using R = Orvane::GameStateManagement::Transitions::TransitionRef;
    static void Read(const nlohmann::json& j, R& out, ReadContext& ctx);
    static nlohmann::json Write(const R&) { return nullptr; }
    static void Copy(const R& from, R& to, const CloneMap& map) { to.transition = map.Map(from.transition); }
};
