/*
 * Pins down how a mesh accepts changes: a good one raises the version, a rejected one throws and
 * leaves version, vertices and indices as they were. Each test starts from a one-triangle mesh and
 * alters it through the setters. Order matters when shrinking, because triangles must be removed
 * before the vertices they refer to.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Mesh Triangle() {
    Mesh m("tri");
    // Empty normals and uvs count as absent, not as a length mismatch.
    m.Set({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {}, {}, {0, 1, 2});
    return m;
}

} // namespace

TEST(Mesh, RejectedChangesLeaveTheMeshAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> change;
    };
    // With three vertices the highest valid index is 2, so index 3 is the first one refused.
    const Case cases[] = {
        {"index count not a multiple of 3", [](Mesh& m) { m.SetIndices({0, 1}); }},
        {"index past the last vertex", [](Mesh& m) { m.SetIndices({0, 1, 3}); }},
        {"normals for some vertices only", [](Mesh& m) { m.SetNormals({{0, 0, 1}}); }},
        {"uvs for some vertices only", [](Mesh& m) { m.SetUvs({{0, 0}, {1, 1}}); }},
        {"all at once with a bad index", [](Mesh& m) { m.Set({{0, 0, 0}}, {}, {}, {0, 0, 1}); }},
    };
    for (const Case& c : cases) {
        Mesh m = Triangle();
        const auto version = m.Version();
        EXPECT_THROW(c.change(m), ArgumentOutOfRange) << c.what;
        EXPECT_EQ(m.Version(), version) << c.what;
        EXPECT_EQ(m.VertexCount(), 3) << c.what;
        EXPECT_EQ(m.Indices(), (std::vector<std::uint32_t>{0, 1, 2})) << c.what;
    }
}

TEST(Mesh, ShrinkingBelowTheTrianglesThrowsButSettingIndicesFirstWorks) {
    Mesh m = Triangle();
    // Two vertices would leave the triangle's index 2 pointing at nothing.
    EXPECT_THROW(m.SetVertices({{0, 0, 0}, {1, 0, 0}}), InvalidOperation);
    EXPECT_EQ(m.VertexCount(), 3);
    m.SetIndices({});
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(m.VertexCount(), 2);
}

TEST(Mesh, EveryChangeRaisesTheVersionAndKeepsBoundsCurrent) {
    Mesh m = Triangle();
    auto v = m.Version();
    // Bounds are taken per axis: x runs -2 to 2, y 0 to 4, z 0 to 6, so the maximum (2, 4, 6) is
    // not itself a vertex.
    m.SetVertices({{-2, 0, 0}, {0, 4, 0}, {2, 0, 6}});
    EXPECT_GT(m.Version(), v);
    EXPECT_EQ(m.GetBounds().Min(), Vector3(-2, 0, 0));
    EXPECT_EQ(m.GetBounds().Max(), Vector3(2, 4, 6));
    v = m.Version();
    m.RecalculateNormals();
    EXPECT_GT(m.Version(), v);
}

TEST(Mesh, NewVertexCountDropsNormalsAndUvsThatNoLongerFit) {
    Mesh m = Triangle();
    m.RecalculateNormals();
    m.SetUvs({{0, 0}, {0, 1}, {1, 1}});
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(m.Normals().size(), 3u) << "same count keeps them";
    // The triangle has to go first, or cutting down to one vertex would throw.
    m.SetIndices({});
    m.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(m.Normals().empty());
    EXPECT_TRUE(m.Uvs().empty());
}

TEST(Mesh, ClockwiseTriangleFacesTheViewerOnItsSide) {
    // Clockwise seen from -z (x right, y up): its front faces -z, towards a camera looking along +z.
    Mesh m = Triangle();
    m.RecalculateNormals();
    // From the corners, (0, 1, 0) x (1, 1, 0) = (0, 0, -1).
    for (const Vector3& n : m.Normals()) EXPECT_TRUE(Approximately(n, {0, 0, -1}));
}

TEST(Mesh, CopiesGetTheirOwnIdentity) {
    Mesh m = Triangle();
    auto clone = m.Clone();
    Mesh copy = m;
    EXPECT_NE(clone->Uid(), m.Uid());
    EXPECT_NE(copy.Uid(), m.Uid());
    EXPECT_EQ(clone->Vertices(), m.Vertices());
    clone->SetVertices({{5, 5, 5}, {6, 6, 6}, {7, 7, 7}});
    EXPECT_EQ(m.Vertices()[0], Vector3(0, 0, 0)) << "the original is untouched by writes to the copy";
}
