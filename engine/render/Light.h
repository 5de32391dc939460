#pragma once
// Light: the scene's sun (one directional light) and its ambient light.
#include "engine/core/Component.h"
#include "engine/render/FrameData.h"

namespace engine {

/// A directional light shining along its object's +z. The first active, enabled Light of the
/// loaded scenes lights the frame; without one only the default ambient light is left.
class Light : public Component {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 0.9f;
    bool shadows = true;
    /// 0 no shadow .. 1 only ambient light in the shadow.
    float shadowStrength = 0.8f;
    /// Width in world units of the region ahead of the camera that gets shadows.
    float shadowDistance = 80;
    /// The light that reaches every surface from all around.
    Color ambientColor{0.35f, 0.37f, 0.42f, 1};

    /// The first active, enabled light of the engine's loaded scenes, or nullptr.
    static Light* Main(Engine& engine);
    /// This light as the renderer reads it.
    DirectionalLight Describe() const;
};

} // namespace engine
