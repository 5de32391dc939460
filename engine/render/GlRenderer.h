#pragma once
// The OpenGL 3.3 renderer: shadow map, sky, instanced opaque and sorted transparent meshes,
// particles, then the 2D overlay.
#include "engine/render/GlProgram.h"
#include "engine/render/GlQuadPass.h"
#include "engine/render/GlResources.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

/// Refuses to go on without a current OpenGL 3.3 context.
struct GlContextCheck {
    GlContextCheck();
};

/// Draws into the default framebuffer of the GL context current at construction, which must
/// stay current (and alive) for the renderer's whole life.
class GlRenderer final : public Renderer {
public:
    /// Throws EngineError when no OpenGL 3.3 context is current or a shader fails. The frame is
    /// drawn with `samples` samples per pixel (clamped to what the driver has; 1 for none) and
    /// resolved into the window, so the window and its screenshots have smooth edges.
    explicit GlRenderer(int shadowMapSize = 2048, int samples = 4);
    ~GlRenderer() override;

    bool IsHeadless() const override { return false; }
    void Render(const FrameData& frame) override;
    Picture Capture() override;

    /// The driver's description ("4.5 (Core Profile) Mesa ... llvmpipe").
    std::string DriverInfo() const;
    /// Samples per pixel the frame is drawn with (1: no multisampling).
    int Samples() const { return samples_; }

private:
    void UploadInstances(const FrameData& frame, const RenderPlan& plan);
    void ShadowPass(const RenderPlan& plan, const Matrix4& lightMatrix);
    void DrawSky(const Background& bg);
    void DrawBatches(const std::vector<DrawBatch>& batches, bool transparent);
    void BindInstances(std::uint32_t first);
    /// Makes the multisampled target match the picture's size (none when not multisampling).
    void PrepareTarget(int width, int height);
    void ReleaseTarget();

    GlContextCheck check_;
    GlProgram meshProgram_;
    GlProgram depthProgram_;
    GlProgram skyProgram_;
    std::unique_ptr<GlQuadPass> quads_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_;
    int samples_ = 1;
    GLuint msaaFbo_ = 0;
    GLuint msaaColor_ = 0;
    GLuint msaaDepth_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    std::uint64_t frame_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool shadowsOn_ = false;
};

} // namespace engine
