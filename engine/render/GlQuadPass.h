#pragma once
// Lists of textured, coloured quads: the camera-facing particles and the 2D overlay.
#include "engine/render/FrameData.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/TextRasterizer.h"

#include <vector>

namespace engine {

class GlQuadPass {
public:
    GlQuadPass();
    ~GlQuadPass();
    GlQuadPass(const GlQuadPass&) = delete;
    GlQuadPass& operator=(const GlQuadPass&) = delete;

    /// Draws every particle batch facing `camera`; alpha particles far to near within a batch.
    /// Expects depth testing on; writes no depth.
    void DrawParticles(const std::vector<ParticleBatch>& batches, const CameraView& camera,
                       GlTextureCache& textures, std::uint64_t frame);
    /// Draws the overlay over a target `size` pixels large, in command order.
    void DrawOverlay(const Overlay2D& overlay, TextRasterizer& text, const Vector2& size,
                     GlTextureCache& textures, std::uint64_t frame);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Range {
        GLuint texture;
        BlendMode blend;
        std::uint32_t first;
        std::uint32_t count;
    };
    void AddQuad(const Vector3 corners[4], const Vector2 uvs[4], const Color& color);
    void Push(GLuint texture, BlendMode blend);
    void Flush(const Matrix4& matrix);

    GlProgram program_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::uint32_t indexedQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Range> ranges_;
};

} // namespace engine
