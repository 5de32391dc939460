/*
 * Turns an object path and a type name into a handle to one component. The shape and the type are
 * checked at once, while the component is picked in a callback when the path resolves. Each
 * failure is reported as a problem on the context and leaves the entry as it was.
 */
#include "framework/states/responses/ComponentReference.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

void engine::FieldTraits<Orvane::GameStateManagement::Responses::ComponentReference>::Read(
    const nlohmann::json& j, R& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.component = {};
        return;
    }
    if (!j.is_object() || !j.contains("object") || !j.contains("type") || !j["type"].is_string()) {
        ctx.Problem("expected {\"object\": path, \"type\": component type} or null, got " + DescribeJson(j));
        return;
    }
    std::string type = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info) {
        PathScope at(ctx, "type");
        ctx.Problem("no component type named \"" + type + "\"");
        return;
    }
    R* target = &out;  // the field outlives the read, which resolves before it returns
    PathScope at(ctx, "object");
    // Taken now because the callback can run after `at` has left the path, and its message must
    // still point at this entry.
    std::string where = ctx.Path();
    detail::ReadObjectPath(j["object"], ctx, [target, info, where, &ctx](GameObject* object) {
        if (!object) {
            target->component = {};
            return;
        }
        for (const auto& c : object->components()) {
            // Compares type identity, so a component of a derived type does not match; of several
            // matches the first in the object's list wins.
            if (&c->Type() == info) {
                target->component = Ref<Component>(c.get());
                return;
            }
        }
        ctx.ProblemAt(where, "the object has no " + info->name);
    });
}
