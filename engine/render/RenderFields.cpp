/*
 * Converts mesh and material references between JSON and the shared objects that the renderer
 * draws. Both readers work alike: null clears the field, a fitting value replaces it, and anything
 * else is reported to the ReadContext and leaves the field as it was.
 */
#include "engine/render/RenderFields.h"

#include "engine/render/Materials.h"
#include "engine/render/Primitives.h"

namespace engine {

void FieldTraits<std::shared_ptr<const Mesh>>::Read(const nlohmann::json& j, std::shared_ptr<const Mesh>& out,
                                                     ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string())
        if (auto type = PrimitiveFromName(j.get_ref<const std::string&>())) {
            out = BuiltinMesh(*type);
            return;
        }
    ctx.Problem(DescribeJson(j) + " is not one of Sphere, Cube, Cylinder, Capsule, Plane, Quad, Pin, Arrow");
}

nlohmann::json FieldTraits<std::shared_ptr<const Mesh>>::Write(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    // Carrying the name "Cube" is not enough: the pointer must also be the shared built-in, or
    // reading the name back would give a different mesh. A mesh that fails either test is written
    // as null.
    if (auto type = PrimitiveFromName(mesh->name); type && BuiltinMesh(*type) == mesh) return std::string(PrimitiveName(*type));
    return nullptr;
}

void Material::Describe(StructFields<Material>& f) {
    // The "texture" key holds the file name, not the loaded texture, which
    // RenderModule::BuildFrame fills in when the material is first drawn.
    f.Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("lit", &Material::lit)
        .Field("blend", &Material::blend)
        .Field("smoothness", &Material::smoothness)
        .Field("receiveShadows", &Material::receiveShadows)
        .Field("doubleSided", &Material::doubleSided)
        .Field("texture", &Material::textureFile);
}

void FieldTraits<std::shared_ptr<Material>>::Read(const nlohmann::json& j, std::shared_ptr<Material>& out,
                                                   ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object()) {
        ctx.Problem("expected a material (an object of its settings), got " + DescribeJson(j));
        return;
    }
    Material m;
    // Read into a local, since the material out points to may be shared and changing it would
    // alter its other holders.
    FieldTraits<Material>::Read(j, m, ctx);
    out = Materials::Shared(m);
}

nlohmann::json FieldTraits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& material) {
    if (!material) return nullptr;
    return FieldTraits<Material>::Write(*material);
}

} // namespace engine
