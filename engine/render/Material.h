#pragma once
// How a surface looks: colour, alpha, lighting, emission.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

template <class S> class StructFields;

/// How a surface is combined with what is behind it.
enum class BlendMode {
    Opaque,   ///< writes depth; drawn first
    Alpha,    ///< blends by alpha; drawn after the opaque, back to front
    Additive, ///< adds its colour (glows, sparks); drawn with the transparent
};

/// A surface description shared by the renderers that use it. Items that share one Material
/// object and one Mesh object are drawn together in a single instanced draw call.
struct Material {
    std::string name;
    /// Base colour; its alpha below 1 makes the surface transparent even in Opaque mode.
    Color color{1, 1, 1, 1};
    /// Light the surface gives off by itself, added after lighting; black for none.
    Color emission{0, 0, 0, 1};
    /// Shaded by the directional and ambient light (true) or drawn in its flat colour.
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    /// 0 for a matte surface, 1 for a small sharp highlight.
    float smoothness = 0.3f;
    /// Darkened where the directional light's shadow falls.
    bool receiveShadows = true;
    /// Drawn from both sides (flat cards, outlines built by code whose winding is unknown).
    bool doubleSided = false;
    /// Multiplied with the colour; none for plain colour.
    std::shared_ptr<const Texture> texture;
    /// A PNG inside the data folder ("textures/track.png") that the render module loads into
    /// `texture` when the surface is first drawn; a missing or damaged file is logged once,
    /// naming it, and the surface drawn in plain colour.
    std::string textureFile;

    /// The settings a data file may give (all but `texture`; `textureFile` as "texture").
    static void Describe(StructFields<Material>& f);

    /// Whether an item of this material with that extra alpha goes to the transparent pass.
    bool IsTransparent(float tintAlpha = 1.0f) const {
        return blend != BlendMode::Opaque || color.a * tintAlpha < 1.0f;
    }
};

} // namespace engine
