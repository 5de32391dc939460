#include "engine/render/Mesh.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Atomic, so meshes made on several threads at once still get different numbers.
std::uint64_t NextUid() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Gives 0 for an empty list, just as for a list holding only index 0, so callers test for
// emptiness first; otherwise clearing the triangles of a mesh without vertices would fail on 0 >=
// 0.
std::uint32_t MaxIndex(const std::vector<std::uint32_t>& indices) {
    return indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
}

} // namespace

Mesh::Mesh() : uid_(NextUid()) {}

Mesh::Mesh(std::string name_) : name(std::move(name_)), uid_(NextUid()) {}

Mesh::Mesh(const Mesh& o)
    : name(o.name), vertices_(o.vertices_), normals_(o.normals_), uvs_(o.uvs_), indices_(o.indices_),
      bounds_(o.bounds_), lods_(o.lods_), uid_(NextUid()) {}

Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)), vertices_(std::move(o.vertices_)), normals_(std::move(o.normals_)),
      uvs_(std::move(o.uvs_)), indices_(std::move(o.indices_)), bounds_(o.bounds_), lods_(std::move(o.lods_)),
      uid_(NextUid()) {
    // A moved-from vector has no promised content; clearing leaves o empty, with bounds to match.
    o.Clear();
}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        name = o.name;
        vertices_ = o.vertices_;
        normals_ = o.normals_;
        uvs_ = o.uvs_;
        indices_ = o.indices_;
        // Comes before lods_ is copied because it clears them. It also raises this mesh's own
        // version instead of taking o's, which could repeat a number already seen under the
        // unchanged uid.
        Changed();
        lods_ = o.lods_;
    }
    return *this;
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this != &o) {
        name = std::move(o.name);
        vertices_ = std::move(o.vertices_);
        normals_ = std::move(o.normals_);
        uvs_ = std::move(o.uvs_);
        indices_ = std::move(o.indices_);
        Changed();
        lods_ = std::move(o.lods_);
        o.Clear();
    }
    return *this;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (!indices_.empty() && MaxIndex(indices_) >= vertices.size())
        throw InvalidOperation("Mesh '" + name + "': the new vertex array has fewer vertices than the triangles reference");
    // Only the counts decide: with an equal count the old normals and uvs stay, even if the shape
    // differs.
    if (normals_.size() != vertices.size()) normals_.clear();
    if (uvs_.size() != vertices.size()) uvs_.clear();
    vertices_ = std::move(vertices);
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size())
        throw ArgumentOutOfRange("normals", "Mesh '" + name + "' needs one normal per vertex or none");
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    if (!uvs.empty() && uvs.size() != vertices_.size())
        throw ArgumentOutOfRange("uvs", "Mesh '" + name + "' needs one uv per vertex or none");
    uvs_ = std::move(uvs);
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw ArgumentOutOfRange("indices", "Mesh '" + name + "': the index count is not a multiple of 3");
    if (!indices.empty() && MaxIndex(indices) >= vertices_.size())
        throw ArgumentOutOfRange("indices", "Mesh '" + name + "': an index references a vertex out of bounds");
    indices_ = std::move(indices);
    Changed();
}

void Mesh::Set(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uvs,
               std::vector<std::uint32_t> indices) {
    // Check everything before changing anything, so a bad call leaves the mesh as it was.
    if (!normals.empty() && normals.size() != vertices.size())
        throw ArgumentOutOfRange("normals", "Mesh '" + name + "' needs one normal per vertex or none");
    if (!uvs.empty() && uvs.size() != vertices.size())
        throw ArgumentOutOfRange("uvs", "Mesh '" + name + "' needs one uv per vertex or none");
    if (indices.size() % 3 != 0)
        throw ArgumentOutOfRange("indices", "Mesh '" + name + "': the index count is not a multiple of 3");
    if (!indices.empty() && MaxIndex(indices) >= vertices.size())
        throw ArgumentOutOfRange("indices", "Mesh '" + name + "': an index references a vertex out of bounds");
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    indices_ = std::move(indices);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    Changed();
}

void Mesh::RecalculateNormals() {
    normals_ = ComputeNormals(vertices_, indices_);
    Changed();
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    return std::make_shared<Mesh>(*this);
}

void Mesh::Changed() {
    ++version_;
    lods_.clear();
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin from stretching the box. With x
    // running from -1 to 3, the centre is 1 and the half size 2.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& vertices,
                                    const std::vector<std::uint32_t>& indices) {
    std::vector<Vector3> normals(vertices.size(), Vector3(0));
    // An incomplete last triple is left out: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise front faces in a left-handed world: (b - a) x (c - a) points out of the front.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is twice as long as the triangle's area, so summing it unnormalized
        // lets large triangles weigh more.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = Normalized(n);
    return normals;
}

} // namespace engine

namespace engine {

void Mesh::SetLods(std::vector<MeshLod> lods) {
    // LodFor() dereferences entries without a test, so empty ones go. The mesh itself goes too, as
    // a shared_ptr to its own holder would keep it alive for ever.
    std::erase_if(lods, [this](const MeshLod& l) { return !l.mesh || l.mesh.get() == this; });
    lods_ = std::move(lods);
}

const Mesh& Mesh::LodFor(float screenHeight, int coarser) const {
    std::size_t level = 0;  // 0 is this mesh, i the stand-in i - 1
    while (level < lods_.size() && screenHeight < lods_[level].below) ++level;
    level = std::min(lods_.size(), level + std::size_t(std::max(coarser, 0)));
    return level == 0 ? *this : *lods_[level - 1].mesh;
}

} // namespace engine
