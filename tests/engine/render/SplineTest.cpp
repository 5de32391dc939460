// The spline shape: a Catmull-Rom curve through its points, and the mesh it draws with.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Spline.h"
#include "engine/render/SplineTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct SplineScene {
    int registered = (RegisterRenderTypes(), RegisterSplineTypes(), 0);
    testing_support::TestContext ctx;
    GameObject& object = ctx.scene().CreateObject("Shape");
    Spline& spline = object.AddComponent<Spline>();
};

const std::vector<Vector3> SQUARE{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(Spline, AClosedCurvePassesThroughEveryPointAndComesBack) {
    SplineScene s;
    s.spline.samplesPerSegment = 4;
    s.spline.SetPoints(SQUARE);
    s.spline.SetClosed(true);
    std::vector<Vector3> curve = s.spline.Sample();
    ASSERT_EQ(curve.size(), 16u);
    for (std::size_t i = 0; i < SQUARE.size(); ++i) ExpectNear(curve[i * 4], SQUARE[i]);
    // Halfway along the bottom edge the curve bulges outwards, symmetric about x = 1.
    EXPECT_NEAR(curve[2].x, 1.0f, 1e-5f);
    EXPECT_LT(curve[2].y, 0.0f);
    // The last segment runs from the last point back to the first, bulging out the same way.
    EXPECT_NEAR(curve[14].x, curve[2].y, 1e-5f);
    EXPECT_NEAR(curve[14].y, 1.0f, 1e-5f);
}

TEST(Spline, AnOpenCurveEndsOnItsLastPoint) {
    SplineScene s;
    s.spline.samplesPerSegment = 3;
    s.spline.SetPoints(SQUARE);
    s.spline.SetClosed(false);
    std::vector<Vector3> curve = s.spline.Sample();
    ASSERT_EQ(curve.size(), 10u);
    ExpectNear(curve.front(), SQUARE.front());
    ExpectNear(curve[3], SQUARE[1]);
    ExpectNear(curve.back(), SQUARE.back());
}

TEST(Spline, CatmullRomKeepsAStraightEvenRowStraight) {
    Vector3 p = Spline::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.25f);
    ExpectNear(p, {1.25f, 0, 0});
}

TEST(Spline, TheMeshIsFilledOutlinedAndInTheObjectsLocalSpace) {
    SplineScene s;
    s.object.transform().SetPosition({10, 0, 0});
    s.spline.samplesPerSegment = 2;
    // A repeated point (as a blob hands its outline over) must not spoil the band.
    s.spline.SetPoints({{10, 0, 0}, {12, 0, 0}, {12, 2, 0}, {10, 2, 0}, {10, 2, 0}});
    s.ctx.Step();
    const Mesh& mesh = *s.object.GetComponent<MeshFilter>()->sharedMesh;
    const int samples = 10;
    // The fan (middle + samples, one triangle per sample) and the band (two rows per sample and
    // the row that closes it, two triangles between neighbouring rows).
    EXPECT_EQ(mesh.VertexCount(), 1 + samples + 2 * (samples + 1));
    EXPECT_EQ(mesh.TriangleCount(), samples + 2 * samples);
    for (const Vector3& v : mesh.Vertices()) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_LT(v.x, 3.0f) << "local to the object at x = 10";
    }
}

TEST(Spline, MovingTheObjectRebuildsTheMeshForItsNewPlace) {
    SplineScene s;
    s.spline.SetPoints(SQUARE);
    s.ctx.Step();
    std::vector<Vector3> before = s.object.GetComponent<MeshFilter>()->sharedMesh->Vertices();
    s.object.transform().SetPosition({1, 0, 0});
    s.ctx.Step();
    const Mesh& after = *s.object.GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_EQ(after.VertexCount(), static_cast<int>(before.size()));
    EXPECT_NEAR(after.Vertices()[1].x, before[1].x - 1, 1e-5f) << "the world points stay put";
}
