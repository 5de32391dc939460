#pragma once
// How the renderer's values appear in data files: meshes by built-in name, materials as
// objects of their settings, and the renderer's enumerations.
#include "engine/data/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/TextRasterizer.h"

#include <memory>

namespace engine {

template <> struct EnumTraits<TextAnchor> {
    using A = TextAnchor;
    static constexpr std::pair<std::string_view, A> members[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}};
};

template <> struct EnumTraits<TextAlign> {
    static constexpr std::pair<std::string_view, TextAlign> members[] = {
        {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
};

/// A mesh field names a built-in shape ("Sphere", "Cube", "Cylinder", "Capsule", "Plane", "Quad",
/// "Pin", "Arrow") or is null.
template <> struct FieldTraits<std::shared_ptr<const Mesh>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const Mesh>& out, ReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<const Mesh>& mesh);
    static void Copy(const std::shared_ptr<const Mesh>& from, std::shared_ptr<const Mesh>& to, const CloneMap&) {
        to = from;
    }
};

/// A material field is an object of settings ({"color": [1, 0.5, 0], "lit": false, "blend":
/// "Alpha", "emission": ..., "smoothness": ..., "receiveShadows": ..., "doubleSided": ...,
/// "name": ...}); equal settings share one material. Clones share their original's material.
template <> struct FieldTraits<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, ReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<Material>& material);
    static void Copy(const std::shared_ptr<Material>& from, std::shared_ptr<Material>& to, const CloneMap&) { to = from; }
};

} // namespace engine
