/*
 * Draws one FrameData with OpenGL: shadow map, background, opaque meshes, transparent meshes,
 * particles and overlay, in that order. Render() first builds a plan of batches and uploads one
 * instance record per planned item; the shadow and mesh passes then both read runs of that one
 * buffer. The picture goes into multisampled buffers and is resolved into the window, or straight
 * into the window when multisampling is off. The passes share GL state, so each sets what it needs
 * and Render() puts back what a later clear or draw depends on. Capture() reads back the window's
 * last picture.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Errors.h"
#include "engine/render/GlShaders.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

/// One item's per-instance data, laid out as attributes 3-10 read it.
struct Instance {
    // Both matrices are stored column by column, as GLM keeps them, so they can be copied whole
    // and each column feeds one attribute.
    float model[16];
    float normal[9];
    float tint[4];
};
// 29 floats without padding, 116 bytes from one instance to the next.
constexpr GLsizei INSTANCE_STRIDE = sizeof(Instance);

void SetVec3(GLint loc, const Vector3& v) { glUniform3f(loc, v.x, v.y, v.z); }
// The standard sRGB decoding curve, with input clamped to 0..1; 0.5 becomes about 0.214.
float ToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

/// A data colour (sRGB) as the linear value the lighting adds up, times `scale` (an intensity).
void SetLinearColor3(GLint loc, const Color& c, float scale = 1.0f) {
    // The scale is applied after decoding, so doubling an intensity doubles the light; the result
    // may exceed 1.
    glUniform3f(loc, ToLinear(c.r) * scale, ToLinear(c.g) * scale, ToLinear(c.b) * scale);
}

} // namespace

GlContextCheck::GlContextCheck() {
    // Without a context every GL call below would fail in ways far from the cause.
    if (!SDL_GL_GetCurrentContext()) throw EngineError("The renderer needs a current OpenGL context");
#ifndef __EMSCRIPTEN__
    // The browser's context is always WebGL 2 (OpenGL ES 3.0): the window asks for nothing less.
    if (epoxy_gl_version() < 33) throw EngineError("The renderer needs OpenGL 3.3 or newer");
#endif
}

// Sets up what does not depend on the picture size: programs, instance buffer and a depth-only
// framebuffer for the shadow map. The multisampled buffers wait for PrepareTarget(), which knows
// the size.
GlRenderer::GlRenderer(int shadowMapSize, int samples)
    : meshProgram_("mesh", GlShaders::MESH_VERTEX, GlShaders::MESH_FRAGMENT),
      depthProgram_("depth", GlShaders::DEPTH_VERTEX, GlShaders::DEPTH_FRAGMENT),
      skyProgram_("sky", GlShaders::SKY_VERTEX, GlShaders::SKY_FRAGMENT),
      quads_(std::make_unique<GlQuadPass>()), shadowSize_(std::clamp(shadowMapSize, 256, 8192)) {
    glGenBuffers(1, &instanceBuffer_);
    // Core OpenGL draws nothing without a bound vertex array, even when no attributes are read;
    // DrawSky() binds this one.
    glGenVertexArrays(1, &emptyVao_);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // OpenGL ES takes a 24-bit depth texture only as unsigned integers; desktop GL converts either.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GlApi::ES ? GL_UNSIGNED_INT : GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the reference depth passes the test, not the
    // depth itself. Together with linear filtering this softens the shadow edge between
    // neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Not left on unit 0: WebGL refuses every draw whose colour sampler (unit 0) finds a depth
    // texture set up for comparisons there, textured or not.
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // No colour: OpenGL ES only has the plural form of glDrawBuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw EngineError("The shadow map framebuffer is incomplete");
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The driver may allow fewer samples than asked for; a result of 1 turns multisampling off.
    samples_ = std::clamp(samples, 1, std::max(1, int(most)));
}

// The names are set back to 0, so calling this twice does no harm and msaaFbo_ == 0 tells Render()
// to draw into the window.
void GlRenderer::ReleaseTarget() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

void GlRenderer::PrepareTarget(int width, int height) {
    // Buffers are remade only when the size changes. With one sample nothing is made and msaaFbo_
    // stays 0.
    if (samples_ <= 1 || (msaaFbo_ && width == targetWidth_ && height == targetHeight_)) return;
    ReleaseTarget();
    // Drawn into our own multisampled buffers and resolved into the window: this works the same
    // on every driver, the offscreen one included, whose window has no multisampling.
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Smooth edges are a nicety: draw without them rather than not at all.
        ReleaseTarget();
        // This lasts: later calls return at the first check instead of failing again each frame.
        samples_ = 1;
        return;
    }
    targetWidth_ = width;
    targetHeight_ = height;
}

GlRenderer::~GlRenderer() {
    // The GL context must still be current here, as for each delete below.
    ReleaseTarget();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
}

std::string GlRenderer::DriverInfo() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString gives null on an error, which std::string must not be built from.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " " + str(GL_RENDERER);
}

// Writes the records in plan order, so a batch is the run of `count` records from `first`. Shadow
// and mesh batches index the same buffer, which is why one upload before both passes is enough.
void GlRenderer::UploadInstances(const FrameData& frame, const RenderPlan& plan) {
    std::vector<Instance> data(plan.order.size());
    for (std::size_t i = 0; i < plan.order.size(); ++i) {
        const RenderItem& it = frame.items[plan.order[i]];
        Instance& d = data[i];
        std::memcpy(d.model, &it.model[0][0], sizeof d.model);
        // Normals need the inverse transpose so non-uniform scale keeps them perpendicular.
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(it.model)));
        std::memcpy(d.normal, &n[0][0], sizeof d.normal);
        const float tint[4] = {it.tint.r, it.tint.g, it.tint.b, it.tint.a};
        std::memcpy(d.tint, tint, sizeof tint);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(Instance)), data.data(), GL_STREAM_DRAW);
}

// Points attributes 3-10 of the bound vertex array at the batch's first record. OpenGL 3.3 and ES
// 3.0 have no draw call that takes a first instance, so the start is moved through the offsets
// instead: first = 5 begins at byte 580. The mesh's vertex array must be bound before the call.
void GlRenderer::BindInstances(std::uint32_t first) {
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer has to
    // be bound here, whatever was bound before.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = std::size_t(first) * sizeof(Instance);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
        // A divisor of 1 moves on once per instance rather than once per vertex. A matrix takes
        // one slot per column: model 3-6, normal 7-9, then tint 10.
        glVertexAttribDivisor(3 + c, 1);
    }
    for (int c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(7 + c);
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
        glVertexAttribDivisor(7 + c, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glVertexAttribDivisor(10, 1);
}

void GlRenderer::ShadowPass(const RenderPlan& plan, const Matrix4& lightMatrix) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // The depth mask also governs glClear; with it off, the old shadow depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes and planes seen edge-on still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so lit surfaces do not shade
    // themselves in stripes through rounding.
    glPolygonOffset(1.5f, 2.0f);
    depthProgram_.Use();
    glUniformMatrix4fv(depthProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &lightMatrix[0][0]);
    for (const DrawBatch& b : plan.shadow) {
        const GlMesh& g = meshes_.Get(*b.mesh, frame_);
        glBindVertexArray(g.vao);
        BindInstances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
    }
    // Left on, the offset would shift the depths of the meshes drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Draws one triangle with no vertex buffer, so the vertex shader has to make the positions itself.
// It leaves depth testing and depth writes off; Render() turns both on again before the meshes.
void GlRenderer::DrawSky(const Background& bg) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.Use();
    glUniform4f(skyProgram_.Uniform("uTop"), bg.skyTop.r, bg.skyTop.g, bg.skyTop.b, 1.0f);
    glUniform4f(skyProgram_.Uniform("uBottom"), bg.skyBottom.r, bg.skyBottom.g, bg.skyBottom.b, 1.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Expects meshProgram_ in use with the frame-wide uniforms set, and blending and depth writes
// chosen by the caller. Only what differs between materials is set here, and the batches are drawn
// in the order given.
void GlRenderer::DrawBatches(const std::vector<DrawBatch>& batches, bool transparent) {
    for (const DrawBatch& b : batches) {
        const Material& m = *b.material;
        const GlMesh& g = meshes_.Get(*b.mesh, frame_);
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        if (transparent) {
            if (m.blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // The base colour is sent as it is, while emission is converted to linear first; the
        // shader receives them in different forms.
        glUniform4f(meshProgram_.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        SetLinearColor3(meshProgram_.Uniform("uEmission"), m.emission);
        glUniform1i(meshProgram_.Uniform("uLit"), m.lit);
        glUniform1f(meshProgram_.Uniform("uSmoothness"), std::clamp(m.smoothness, 0.0f, 1.0f));
        // Without a texture, unit 0 keeps what an earlier batch bound, so the shader has to be
        // told not to use it.
        glUniform1i(meshProgram_.Uniform("uHasTexture"), m.texture != nullptr);
        if (m.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(*m.texture, frame_));
        }
        glUniform1i(meshProgram_.Uniform("uShadows"), shadowsOn_ && m.receiveShadows);
        glBindVertexArray(g.vao);
        BindInstances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
    }
    glBindVertexArray(0);
}

void GlRenderer::Render(const FrameData& frame) {
    // Raised before any lookup, so resources used now carry the same number that Collect() gets at
    // the end.
    ++frame_;
    const RenderPlan plan = BuildRenderPlan(frame);
    stats_ = CountFrame(frame, plan);
    // At least one pixel, even for an empty window. Capture() relies on this too: a last width of
    // 0 can only mean that nothing was rendered.
    const int width = std::max(1, int(std::lround(frame.camera.pixelSize.x)));
    const int height = std::max(1, int(std::lround(frame.camera.pixelSize.y)));
    UploadInstances(frame, plan);

    const DirectionalLight& light = frame.light;
    // The shadow pass is skipped when it could not show: no light, no casters or zero strength.
    // DrawBatches() reads this flag too, so a stale shadow map is not sampled.
    shadowsOn_ = light.enabled && light.shadows && !plan.shadow.empty() && light.shadowStrength > 0;
    Matrix4 lightMatrix(1.0f);
    if (shadowsOn_) {
        lightMatrix = ShadowMatrix(light, frame.camera, shadowSize_);
        ShadowPass(plan, lightMatrix);
    }

    // Must come before the bind below: it leaves framebuffer 0 bound and may replace msaaFbo_ or
    // set it to 0.
    PrepareTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, width, height);
    // Clearing obeys the write masks, so both are opened first; the depth mask may have been
    // closed by an earlier pass.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Background& bg = frame.background;
    const Color clear = bg.mode == Background::Mode::SkyGradient ? bg.skyBottom : bg.color;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bg.mode == Background::Mode::SkyGradient) DrawSky(bg);

    const CameraView& cam = frame.camera;
    const Matrix4 viewProj = cam.ViewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The engine's triangles are clockwise from the front (left-handed world).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // After DrawSky(), which puts its own program in use; glUniform calls go to the current
    // program.
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(meshProgram_.Uniform("uLightMatrix"), 1, GL_FALSE, &lightMatrix[0][0]);
    Vector3 toLight = -Normalized(light.direction);
    // A light without a direction is taken to shine straight down.
    if (toLight == Vector3(0)) toLight = Vector3(0, 1, 0);
    SetVec3(meshProgram_.Uniform("uToLight"), toLight);
    // A disabled light is sent as black, which leaves ambient light and emission without a
    // separate shader path.
    SetLinearColor3(meshProgram_.Uniform("uLightColor"), light.color, light.enabled ? light.intensity : 0.0f);
    SetLinearColor3(meshProgram_.Uniform("uAmbient"), frame.ambient);
    SetVec3(meshProgram_.Uniform("uEye"), cam.position);
    glUniform1f(meshProgram_.Uniform("uShadowStrength"), std::clamp(light.shadowStrength, 0.0f, 1.0f));
    // The width of one shadow map texel in texture coordinates, for example 1/2048 for a map 2048
    // wide.
    glUniform1f(meshProgram_.Uniform("uShadowTexel"), 1.0f / float(shadowSize_));
    glUniform1i(meshProgram_.Uniform("uTexture"), 0);
    glUniform1i(meshProgram_.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Back to unit 0, so that colour textures bound later do not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque meshes go first and fill the depth buffer that transparent meshes and particles are
    // tested against.
    DrawBatches(plan.opaque, false);

    glEnable(GL_BLEND);
    // Depth testing stays on, so solid things still hide transparent ones, but a transparent
    // surface does not block what is drawn after it.
    glDepthMask(GL_FALSE);
    DrawBatches(plan.transparent, true);

    quads_->DrawParticles(frame.particles, cam, textures_, frame_);
    // Last, because it covers the whole scene and switches depth testing off.
    quads_->DrawOverlay(frame.overlay, text_, Vector2(width, height), textures_, frame_);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Averages the samples into the window. A multisampled source needs rectangles of equal
        // size, and depth is not copied because nothing reads it afterwards.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // After the last draw, so nothing still needed by this frame can be dropped.
    meshes_.Collect(frame_);
    textures_.Collect(frame_);
    text_.EndFrame();
    lastWidth_ = width;
    lastHeight_ = height;
}

// Reads the window's framebuffer as Render() left it. Call it before the buffers are swapped,
// since their contents are not guaranteed afterwards.
Picture GlRenderer::Capture() {
    if (lastWidth_ == 0) throw InvalidOperation("Nothing has been rendered yet, so there is no picture to capture");
    Picture img;
    img.width = lastWidth_;
    img.height = lastHeight_;
    // glReadPixels delivers the lowest row first; the flag passes this on instead of turning the
    // rows round here.
    img.bottomUp = true;
    img.rgba.resize(std::size_t(img.width) * img.height * 4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // The frame is opaque whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

} // namespace engine
