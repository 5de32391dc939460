// The polygon display follows its collider's outline.
#include "Fixture.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "experimental/polygon/DisplayPolygonCollider2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct PolygonScene : experimental_tests::Fixture {
    GameObject* shape = nullptr;
    PolygonCollider2D* collider = nullptr;
    // The argument is one outline as a JSON array of [x, y] points, which becomes the collider's
    // only path.
    explicit PolygonScene(const char* path) {
        Scene& s = Load(std::string(R"({"objects": [{"name": "Shape", "components": [
            {"type": "PolygonCollider2D", "paths": [)") + path + R"(]},
            {"type": "DisplayPolygonCollider2D", "material": {"name": "Shown", "color": "#FF0000"}}]}]})");
        shape = s.FindByPath("Shape");
        collider = shape->GetComponent<PolygonCollider2D>();
    }
    // The filter is not in the JSON, so this may be called only after a step. It looks the mesh up
    // afresh each time, which lets a test notice when the mesh has been replaced.
    const Mesh& mesh() const { return *shape->GetComponent<MeshFilter>()->sharedMesh; }
};

} // namespace

TEST(DisplayPolygonCollider2D, TheMeshIsTheOutlineAndItsTriangles) {
    PolygonScene s("[[0, 0], [1, 0], [1, 1], [0, 1]]");
    s.ctx.Step();
    EXPECT_EQ(s.mesh().Vertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    // The outline runs counter-clockwise but both triangles run clockwise: 3, 2, 1 is (0, 1), (1,
    // 1), (1, 0).
    EXPECT_EQ(s.mesh().Indices(), (std::vector<std::uint32_t>{3, 2, 1, 1, 0, 3}));
    EXPECT_EQ(s.shape->GetComponent<MeshRenderer>()->sharedMaterial->name, "Shown");
}

TEST(DisplayPolygonCollider2D, TwoPointsGiveTwoVerticesAndNoTriangle) {
    PolygonScene s("[[0, 0], [1, 0]]");
    s.ctx.Step();
    // An outline too short for a triangle still gets a mesh holding its points.
    EXPECT_EQ(s.mesh().VertexCount(), 2);
    EXPECT_EQ(s.mesh().TriangleCount(), 0);
}

TEST(DisplayPolygonCollider2D, AnyMoveOfAPointRebuildsInThatFrameAndStillnessKeepsTheMesh) {
    PolygonScene s("[[0, 0], [1, 0], [1, 1], [0, 1]]");
    s.ctx.Step();
    const Mesh* first = &s.mesh();
    s.ctx.Step();
    EXPECT_EQ(&s.mesh(), first) << "an unchanged outline keeps its mesh";
    std::vector<Vector2> moved = s.collider->GetPath(0);
    // This changes x from 1 to about 1.00000012, so a change test with any tolerance would miss it
    // and keep the old mesh.
    moved[2].x = std::nextafter(moved[2].x, 2.0f);  // the smallest move there is
    s.collider->SetPath(0, moved);
    s.ctx.Step();
    ASSERT_NE(&s.mesh(), first);
    EXPECT_EQ(s.mesh().Vertices()[2].x, moved[2].x);
}
