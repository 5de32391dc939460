#pragma once
// How the game's data assets are named in data: a template whose root carries the asset's
// component. The level collection is such a template, and so is every level it lists.
#include "engine/core/GameObject.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/TypeRegistry.h"

/// A template named in data (its name, or null for none) whose root must carry a C; a template
/// without one is a data problem at the field's JSON path (when it is loaded: see TemplateRoot).
/// Empty until set.
template <class C> struct TemplateOf {
    engine::TemplateRef ref;

    /// The C on the template's root, or nullptr when unset.
    C* Get() const { return ref.root ? ref.root->template GetComponent<C>() : nullptr; }
    /// The template's root, or nullptr when unset.
    engine::GameObject* Root() const { return ref.root.Get(); }
    /// True when set to a template carrying a C.
    explicit operator bool() const { return Get() != nullptr; }
};

namespace engine {

template <class C> struct FieldTraits<TemplateOf<C>> {
    static void Read(const nlohmann::json& j, TemplateOf<C>& out, ReadContext& ctx) {
        // Checked as the template is loaded: now, or at its first use.
        detail::ReadTemplate(j, out.ref, ctx, [](GameObject& root) -> std::string {
            if (root.template GetComponent<C>()) return {};
            return "has no " + TypeRegistry::Instance().Of<C>().name + " on its root";
        });
    }
    static nlohmann::json Write(const TemplateOf<C>& t) { return FieldTraits<TemplateRef>::Write(t.ref); }
    static void Copy(const TemplateOf<C>& from, TemplateOf<C>& to, const CloneMap&) { to = from; }
};

} // namespace engine
