#pragma once
// GPU copies of meshes and textures, uploaded on first use and again whenever the CPU data's
// version changes; copies nobody drew for a while are freed. Keyed by Uid, so a dead mesh can
// never be confused with a new one at the same address.
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

/// A mesh on the GPU: interleaved position, normal, uv (8 floats) and 32-bit indices.
struct GlMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
};

/// The floats of one vertex in a GlMesh's vertex buffer.
inline constexpr int MESH_VERTEX_FLOATS = 8;

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The current GPU copy of `mesh`, uploading it when new or changed. Its VAO has the
    /// per-vertex attributes 0-2 set; the caller points the per-instance ones.
    const GlMesh& Get(const Mesh& mesh, std::uint64_t frame);
    /// Frees copies not used in the last `unusedFrames` frames.
    void Collect(std::uint64_t frame, std::uint64_t unusedFrames = 120);
    std::size_t Size() const { return meshes_.size(); }

private:
    std::unordered_map<std::uint64_t, GlMesh> meshes_;
};

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The GL texture name of the current upload of `texture`.
    GLuint Get(const Texture& texture, std::uint64_t frame);
    void Collect(std::uint64_t frame, std::uint64_t unusedFrames = 120);

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Entry> textures_;
};

} // namespace engine
