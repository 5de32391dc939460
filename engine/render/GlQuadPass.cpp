/*
 * Collects quads on the CPU and draws them in a few calls, for particles in the world and for the
 * flat overlay. Both draw methods work alike: Push opens a range for a texture and blend mode,
 * AddQuad appends corners to it, and Flush uploads the lot, draws range by range and empties the
 * lists. Ranges are drawn in the order they were pushed, so what is added later lies on top. The
 * vertex and range lists are shared, so each draw method must finish with its own Flush.
 */
#include "engine/render/GlQuadPass.h"

#include "engine/render/GlShaders.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

void SetBlend(BlendMode mode) {
    // Destination alpha stays 1 so a captured frame is opaque.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

TextAlign AlignOf(TextAnchor a) {
    // Relies on anchors being numbered row by row, each row left, centre, right: value 5 gives 5 %
    // 3 = 2, right.
    switch (static_cast<int>(a) % 3) {
    case 1: return TextAlign::Center;
    case 2: return TextAlign::Right;
    default: return TextAlign::Left;
    }
}

} // namespace

GlQuadPass::GlQuadPass() : program_("quad", GlShaders::QUAD_VERTEX, GlShaders::QUAD_FRAGMENT) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so Flush can upload indices once vao_ is bound,
    // without binding the index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Nine floats, 36 bytes: position at byte 0, texture coordinates at 12, colour at 20. The
    // offsets below must follow the field order of Vertex.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

GlQuadPass::~GlQuadPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// Needs a Push first, because the quad is counted in the last range. Corners must go round the
// quad in order, as the index pattern splits it along the diagonal from corner 0 to corner 2.
void GlQuadPass::AddQuad(const Vector3 c[4], const Vector2 uv[4], const Color& col) {
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({c[i].x, c[i].y, c[i].z, uv[i].x, uv[i].y, col.r, col.g, col.b, col.a});
    ranges_.back().count++;
}

// Only the last range is reused. Joining an earlier one with the same texture would save a draw
// but change what covers what.
void GlQuadPass::Push(GLuint texture, BlendMode blend) {
    if (!ranges_.empty() && ranges_.back().texture == texture && ranges_.back().blend == blend) return;
    ranges_.push_back({texture, blend, static_cast<std::uint32_t>(vertices_.size() / 4), 0});
}

void GlQuadPass::Flush(const Matrix4& matrix) {
    const auto quads = static_cast<std::uint32_t>(vertices_.size() / 4);
    if (quads == 0) {
        ranges_.clear();
        return;
    }
    glBindVertexArray(vao_);
    if (quads > indexedQuads_) {
        // Two triangles per quad, corners 0-1-2 and 0-2-3; grown in steps to avoid re-uploads.
        indexedQuads_ = std::max<std::uint32_t>(quads, indexedQuads_ * 2);
        // A first flush of 10 quads makes indices for 256; a later one of 300 makes them for 512,
        // twice the old size.
        indexedQuads_ = std::max<std::uint32_t>(indexedQuads_, 256);
        std::vector<std::uint32_t> idx(std::size_t(indexedQuads_) * 6);
        for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
            const std::uint32_t b = q * 4;
            const std::uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(six, six + 6, &idx[std::size_t(q) * 6]);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, &matrix[0][0]);
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Range& r : ranges_) {
        if (r.count == 0) continue;
        SetBlend(r.blend);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        // A range of 3 quads starting at quad 10 draws 18 indices from byte 240 (10 * 6 * 4).
        glDrawElements(GL_TRIANGLES, GLsizei(r.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(r.first) * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    vertices_.clear();
    ranges_.clear();
}

void GlQuadPass::DrawParticles(const std::vector<ParticleBatch>& batches, const CameraView& camera,
                               GlTextureCache& textures, std::uint64_t frame) {
    const Vector3 right = camera.Right(), up = camera.Up(), forward = camera.Forward(), eye = camera.position;
    std::vector<std::uint32_t> order;
    for (const ParticleBatch& batch : batches) {
        if (batch.quads.empty()) continue;
        const Texture& tex = batch.texture ? *batch.texture : *Texture::SoftDot();
        Push(textures.Get(tex, frame), batch.blend);
        order.resize(batch.quads.size());
        // Indices are sorted instead of the particles, which belong to the caller and are
        // read-only here.
        std::iota(order.begin(), order.end(), 0u);
        // Additive light does not depend on order; alpha must go far to near.
        if (batch.blend != BlendMode::Additive)
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                // Depth is measured along the view axis, not as straight distance to the eye. The
                // stable sort keeps particles of equal depth in list order, so they do not swap
                // places between frames.
                return glm::dot(batch.quads[a].position - eye, forward) > glm::dot(batch.quads[b].position - eye, forward);
            });
        static const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (std::uint32_t i : order) {
            const ParticleQuad& q = batch.quads[i];
            float a = glm::radians(q.rotation), h = q.size * 0.5f;
            // The camera's right and up axes turned by the particle's angle and scaled to half its
            // size. At 0 degrees r points right and u up; at 90 degrees r points up and u left.
            Vector3 r = (right * std::cos(a) + up * std::sin(a)) * h;
            Vector3 u = (up * std::cos(a) - right * std::sin(a)) * h;
            const Vector3 corners[4] = {q.position - r - u, q.position - r + u, q.position + r + u, q.position + r - u};
            AddQuad(corners, uvs, q.color);
        }
    }
    glEnable(GL_BLEND);
    // Particles are still hidden by nearer solid things, but do not cut holes into one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Flush(camera.ViewProjection());
}

void GlQuadPass::DrawOverlay(const Overlay2D& overlay, TextRasterizer& text, const Vector2& size,
                             GlTextureCache& textures, std::uint64_t frame) {
    if (overlay.Empty()) return;
    // Commands without a texture use this one, so plain rectangles need no second shader and
    // neighbours can share a range.
    const GLuint white = textures.Get(*Texture::White(), frame);
    for (const OverlayCommand& c : overlay.Commands()) {
        Rect rect = c.rect, uv = c.uv;
        GLuint tex = white;
        if (c.kind == OverlayCommand::Kind::Text) {
            auto t = text.Render(c.text, c.pixelSize, AlignOf(c.anchor));
            if (!t) continue;
            Vector2 ts(float(t->Width()), float(t->Height()));
            // Whole pixels keep the glyphs sharp.
            Vector2 at = glm::round(c.position - AnchorOffset(c.anchor, ts));
            rect = {at.x, at.y, ts.x, ts.y};
            uv = {0, 0, 1, 1};
            tex = textures.Get(*t, frame);
        } else if (c.texture) {
            tex = textures.Get(*c.texture, frame);
        }
        Push(tex, BlendMode::Alpha);
        const Vector3 corners[4] = {{rect.x, rect.y + rect.height, 0},
                                    {rect.x, rect.y, 0},
                                    {rect.x + rect.width, rect.y, 0},
                                    {rect.x + rect.width, rect.y + rect.height, 0}};
        // Overlay y runs down while v runs up: uv.y belongs to the bottom edge of the rectangle,
        // at rect.y + rect.height.
        const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
        AddQuad(corners, uvs, c.color);
    }
    // Command order alone decides what is on top, whatever depth the scene left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Bottom and top are swapped so y runs down: pixel (0, 0) lands in the top-left corner of the
    // target.
    Flush(glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f));
}

} // namespace engine
