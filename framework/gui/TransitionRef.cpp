/*
 * Resolves a transition named in scene data to a handle. Read settles the optional type filter and
 * the path, then gives ReadObjectPath a callback that searches the object's components.
 */
#include "framework/gui/TransitionRef.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "framework/gui/Transition.h"

using Orvane::GameStateManagement::Transitions::Transition;

void engine::FieldTraits<Orvane::GameStateManagement::Transitions::TransitionRef>::Read(const nlohmann::json& j, R& out,
                                                                                    ReadContext& ctx) {
    // Cleared first, so each early return below leaves an empty entry rather than an earlier
    // handle.
    out.transition = {};
    if (j.is_null()) return;
    const TypeInfo* type = nullptr;
    const nlohmann::json* path = &j;
    if (j.is_object()) {
        if (!j.contains("object") || !j.contains("type") || !j["type"].is_string()) {
            ctx.Problem("expected an object path, {\"object\": path, \"type\": transition type} or null, got " +
                        DescribeJson(j));
            return;
        }
        std::string name = j["type"].get<std::string>();
        type = TypeRegistry::Instance().Find(name);
        if (!type) {
            PathScope at(ctx, "type");
            ctx.Problem("no component type named \"" + name + "\"");
            return;
        }
        path = &j["object"];
    }
    R* target = &out;  // the field outlives the read, which resolves before it returns
    // Saved now, so the callback reports at this field whatever the context's path is when it
    // runs.
    std::string where = ctx.Path();
    detail::ReadObjectPath(*path, ctx, [target, type, where, &ctx](GameObject* object) {
        if (!object) return;
        for (const auto& c : object->components()) {
            auto* t = dynamic_cast<Transition*>(c.get());
            // Type records are compared by identity, with no regard to inheritance. Naming a
            // registered type that is not a Transition matches nothing and ends in the problem
            // below.
            if (t && (!type || &c->Type() == type)) {
                target->transition = Ref<Transition>(t);
                return;
            }
        }
        ctx.ProblemAt(where, type ? "the object has no " + type->name + " transition" : "the object has no transition");
    });
}
