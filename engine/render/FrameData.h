#pragma once
// Everything one frame draws, as plain lists: the renderer needs nothing else.
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay2D.h"

#include <span>
#include <vector>

namespace engine {

/// One mesh drawn once. The pointers are valid for the frame only.
struct RenderItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// Local to world (translation, rotation, scale).
    Matrix4 model{1.0f};
    /// Multiplies the material's colour for this item only (fading one ball without a material of its own).
    Color tint{1, 1, 1, 1};
    bool castShadows = true;
};

/// The one directional light (the sun) and its shadow.
struct DirectionalLight {
    bool enabled = true;
    /// The way the light travels, from the light into the scene (normalised when used).
    Vector3 direction = Vector3(-0.35f, -0.8f, 0.5f);
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 0.9f;
    bool shadows = true;
    /// How dark the shadow is, 0 (none) to 1 (only ambient light).
    float shadowStrength = 0.8f;
    /// The shadow covers a box this many world units across, centred ahead of the camera.
    float shadowDistance = 80.0f;
};

/// What the picture shows where nothing is drawn.
struct Background {
    enum class Mode { SolidColor, SkyGradient };
    Mode mode = Mode::SolidColor;
    Color color{0.19f, 0.3f, 0.47f, 1.0f};
    /// Sky gradient: colour at the top of the picture and at the bottom.
    Color skyTop{0.35f, 0.6f, 0.95f, 1.0f};
    Color skyBottom{0.85f, 0.92f, 1.0f, 1.0f};
};

/// One camera-facing particle.
struct ParticleQuad {
    Vector3 position{0};
    /// Side length in world units.
    float size = 1;
    Color color{1, 1, 1, 1};
    /// Turn about the view axis in degrees.
    float rotation = 0;
};

/// The live particles of one system, drawn with one blend mode and one texture.
struct ParticleBatch {
    std::span<const ParticleQuad> quads;
    BlendMode blend = BlendMode::Alpha;
    /// None for the default soft dot. Valid for the frame only.
    const Texture* texture = nullptr;
};

/// One frame's drawing.
struct FrameData {
    /// The camera; its pixelSize is the size of the target drawn into.
    CameraView camera;
    Background background;
    DirectionalLight light;
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    std::vector<RenderItem> items;
    std::vector<ParticleBatch> particles;
    Overlay2D overlay;
};

} // namespace engine
