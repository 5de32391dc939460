/*
 * Get finds an entry by Uid and compares its stored version with the source's. When they differ it
 * refills the same GL objects, and either way it stamps the entry with the frame number. Collect
 * reads that stamp to choose what to delete, so both need numbers from one counter that never runs
 * backwards. Destructors and Collect call GL too, so the context that owns the names must be
 * current for a cache's whole life.
 */
#include "engine/render/GlResources.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {

void Free(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
}

void Upload(GlMesh& g, const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    // Meshes built by code may have no normals or uvs: fill them so the shaders read defined data.
    std::vector<Vector3> computed;
    const std::vector<Vector3>* normals = &mesh.Normals();
    // A partial set of normals is thrown away whole, since the loop below indexes them by vertex.
    // `computed` sits outside this block so that the pointer stays valid.
    if (normals->size() != v.size()) {
        computed = ComputeNormals(v, mesh.Indices());
        normals = &computed;
    }
    const auto& uvs = mesh.Uvs();
    std::vector<float> data(v.size() * MESH_VERTEX_FLOATS);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * MESH_VERTEX_FLOATS];
        const Vector3& n = (*normals)[i];
        Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0);
        const float vertex[MESH_VERTEX_FLOATS] = {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, uv.x, uv.y};
        std::memcpy(d, vertex, sizeof vertex);
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
    }
    // The VAO is bound first because it records the index buffer binding and, at each attribute
    // pointer call, the current array buffer. Unbinding it at the end keeps later index buffer
    // binds out of it.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // 8 floats make 32 bytes per vertex: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = MESH_VERTEX_FLOATS * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    g.version = mesh.Version();
}

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [uid, m] : meshes_) Free(m);
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    GlMesh& g = meshes_[mesh.Uid()];
    // A new entry starts at version 0, so its first upload relies on the mesh reporting a non-zero
    // version.
    if (g.version != mesh.Version()) Upload(g, mesh);
    g.lastUsed = frame;
    return g;
}

void GlMeshCache::Collect(std::uint64_t frame, std::uint64_t unusedFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With the default 120, an entry last used in frame 79 is freed at frame 200 (121 > 120),
        // while one used in frame 80 stays. The subtraction is unsigned, so a stamp later than
        // `frame` would wrap and be freed.
        if (frame - it->second.lastUsed > unusedFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

GlTextureCache::~GlTextureCache() {
    for (auto& [uid, t] : textures_) glDeleteTextures(1, &t.id);
}

GLuint GlTextureCache::Get(const Texture& texture, std::uint64_t frame) {
    Entry& e = textures_[texture.Uid()];
    if (!e.id) glGenTextures(1, &e.id);
    // Wrap and filter settings are also read only here, so changing them needs a new version to
    // take effect. The texture is bound only when uploading; callers must bind the returned name
    // themselves.
    if (e.version != texture.Version()) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Rows go up bottom-first so uv (0,0) lands on the image's bottom-left corner.
        const int w = texture.Width(), h = texture.Height();
        std::vector<std::uint8_t> flipped(texture.Pixels().size());
        for (int y = 0; y < h; ++y)
            std::memcpy(&flipped[std::size_t(y) * w * 4], &texture.Pixels()[std::size_t(h - 1 - y) * w * 4], std::size_t(w) * 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.empty() ? nullptr : flipped.data());
        const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Mipmaps are built from level 0, so this follows the upload. A mipmapped filter without
        // the full chain would leave the texture incomplete, hence plain GL_LINEAR when `mip` is
        // false.
        const bool mip = texture.mipmaps && w > 0 && h > 0;
        if (mip) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture.linearFilter ? (mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.linearFilter ? GL_LINEAR : GL_NEAREST);
        e.version = texture.Version();
    }
    e.lastUsed = frame;
    return e.id;
}

void GlTextureCache::Collect(std::uint64_t frame, std::uint64_t unusedFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastUsed > unusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
