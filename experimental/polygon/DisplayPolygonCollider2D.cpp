/*
 * Each Update compares the collider's first path with the copy saved a frame earlier and, on a
 * difference, triangulates the path into a new mesh. The copy is renewed after the comparison; the
 * other way round no change would ever show.
 */
#include "experimental/polygon/DisplayPolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "experimental/polygon/Triangulator.h"

using namespace engine;

// Points at the collider's own path, not a copy, so callers fetch it anew on each use. Null
// without a collider or a path.
const std::vector<Vector2>* DisplayPolygonCollider2D::Outline() const {
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider || collider->pathCount() == 0) return nullptr;
    return &collider->GetPath(0);
}

void DisplayPolygonCollider2D::Generate() {
    const std::vector<Vector2>* outline = Outline();
    auto* filter = GetComponent<MeshFilter>();
    if (!outline || !filter) return;
    std::vector<Vector3> vertices;
    vertices.reserve(outline->size());
    // Vertices keep the path's order, so the triangulator's indices into the outline fit them
    // unchanged.
    for (const Vector2& p : *outline) vertices.emplace_back(p.x, p.y, 0.0f);
    std::vector<std::uint32_t> indices;
    for (int i : Orvane::Helpers::Triangulator::Triangulate(*outline)) indices.push_back(static_cast<std::uint32_t>(i));
    auto mesh = std::make_shared<Mesh>("Polygon");
    mesh->Set(std::move(vertices), {}, {}, std::move(indices));
    mesh->RecalculateNormals();
    filter->SetMesh(std::move(mesh));
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->sharedMaterial = material;
}

bool DisplayPolygonCollider2D::IsDirty() const {
    const std::vector<Vector2>* outline = Outline();
    if (!oldPoints) return true;
    // No outline counts as zero points: losing a four-point path reads as one change, Generate
    // then returns early, and the last mesh stays on the filter.
    std::size_t count = outline ? outline->size() : 0;
    if (count != oldPoints->size()) return true;
    for (std::size_t i = 0; i < count; ++i)
        if ((*outline)[i].x != (*oldPoints)[i].x || (*outline)[i].y != (*oldPoints)[i].y) return true;
    return false;
}

// The first frame builds the mesh twice (here and in Update, which has no old outline yet).
void DisplayPolygonCollider2D::Start() { Generate(); }

void DisplayPolygonCollider2D::Update() {
    if (IsDirty()) Generate();
    const std::vector<Vector2>* outline = Outline();
    oldPoints = outline ? *outline : std::vector<Vector2>{};
}
