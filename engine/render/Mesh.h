#pragma once
// Triangle meshes in the engine's winding: a triangle is front-facing when its corners run
// clockwise as seen by the viewer (left-handed world, y up).
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An axis-aligned box by centre and half sizes.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
};

class Mesh;

/// A simpler stand-in for a mesh, drawn while the mesh covers less than `below` of the
/// picture's height (its bounding sphere's diameter over the view's height at its distance).
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float below = 0;
};

/// Vertices with optional normals and uvs, and a triangle list. Code may change the arrays at any
/// time; every change raises Version() so the renderer uploads the new data before the next draw.
/// Meshes are shared through std::shared_ptr; the renderer never keeps one past a frame.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    /// Copies and moves carry the data; the new mesh gets a Uid of its own.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    /// The mesh's name, for logs.
    std::string name;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    /// Three indices per triangle.
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

    /// Replaces the vertices. Throws InvalidOperation when the triangles reference a vertex past
    /// the new count (set the indices first when shrinking). Normals and uvs whose count no
    /// longer matches are dropped.
    void SetVertices(std::vector<Vector3> vertices);
    /// Replaces the normals: one per vertex, or none. Throws ArgumentOutOfRange otherwise.
    void SetNormals(std::vector<Vector3> normals);
    /// Replaces the uvs: one per vertex, or none. Throws ArgumentOutOfRange otherwise.
    void SetUvs(std::vector<Vector2> uvs);
    /// Replaces the triangles. Throws ArgumentOutOfRange unless the count is a multiple of 3 and
    /// every index names an existing vertex; the mesh is unchanged then.
    void SetIndices(std::vector<std::uint32_t> indices);
    /// Sets all arrays at once, checked as the single setters check them.
    void Set(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uvs,
             std::vector<std::uint32_t> indices);
    /// Removes every vertex and triangle.
    void Clear();

    /// Smooth normals from the triangles (area-weighted, averaged over shared vertices).
    void RecalculateNormals();
    /// Bounds of the vertices; kept up to date by every setter.
    const Bounds& GetBounds() const { return bounds_; }

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    /// Grows with every change of the data; the GPU copy is current while it matches.
    std::uint64_t Version() const { return version_; }
    /// A number no other mesh of this process has, for caches that outlive a frame.
    std::uint64_t Uid() const { return uid_; }

    /// A deep copy with a new Uid (the private copy a mesh filter makes before its first write).
    std::shared_ptr<Mesh> Clone() const;

    /// Sets the stand-ins, most detailed first (decreasing `below`). Copies keep them; any
    /// change of the data drops them, as they no longer show the same shape.
    void SetLods(std::vector<MeshLod> lods);
    const std::vector<MeshLod>& Lods() const { return lods_; }
    /// What to draw when the mesh covers `screenHeight` of the picture's height: itself or a
    /// stand-in, then `coarser` levels further down (the shadow pass takes one more).
    const Mesh& LodFor(float screenHeight, int coarser = 0) const;

private:
    void Changed();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::vector<MeshLod> lods_;
    std::uint64_t version_ = 1;
    std::uint64_t uid_;
};

/// Smooth normals of the triangles, one per vertex (zero for a vertex in no triangle).
std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& vertices,
                                    const std::vector<std::uint32_t>& indices);

} // namespace engine
