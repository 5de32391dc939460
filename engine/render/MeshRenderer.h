#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with a material.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

/// Draws the mesh of the MeshFilter on the same object. Renderers that share a material object
/// and a mesh are drawn in one instanced call; `color` changes one renderer without breaking that.
class MeshRenderer : public Component {
public:
    /// The material, shared with other renderers; none draws with plain white.
    std::shared_ptr<Material> sharedMaterial;
    /// Multiplies the material's colour for this renderer only (its alpha fades the object).
    Color color{1, 1, 1, 1};
    /// Throws a shadow from the directional light.
    bool castShadows = true;

    /// This renderer's own material, copied from sharedMaterial on the first call; sharedMaterial
    /// then points at the copy (and the renderer leaves its old draw call).
    Material& material();
    /// The material drawn with: sharedMaterial, or the default white one.
    const Material& drawnMaterial() const;

    /// The alpha of `color`, for fades.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

private:
    std::shared_ptr<Material> own_;
};

} // namespace engine
