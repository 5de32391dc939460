// The point-warp deformer: weights by inverse distance, displacements from the rest state.
#include "Fixture.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshFilter.h"
#include "experimental/deform/WarpPointDeform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A target mesh of three vertices on the x axis and a deformer whose children are control points.
struct DeformScene : experimental_tests::Fixture {
    GameObject& target = ctx.scene().CreateObject("Target");
    GameObject& deformer = ctx.scene().CreateObject("Deformer");
    Orvane::WarpPointDeform* deform = nullptr;

    // The points are added before the deformer, so they are already its children when it first
    // runs. Target and power are set after the component is added, so they must be in place before
    // the first step, which records the rest state.
    explicit DeformScene(std::vector<Vector3> points, float power = 1, std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}) {
        auto& filter = target.AddComponent<MeshFilter>();
        auto mesh = std::make_shared<Mesh>("Line");
        mesh->SetVertices(std::move(vertices));
        filter.sharedMesh = mesh;  // shared: the deformer must work on a copy of its own
        shared = mesh;
        for (std::size_t i = 0; i < points.size(); ++i) AddPoint(points[i]);
        deform = &deformer.AddComponent<Orvane::WarpPointDeform>();
        deform->target = &filter;
        deform->power = power;
    }
    // Child order is point order: the child at index i is the one the tests move through Point(i)
    // and the second index of Weight.
    Transform& AddPoint(const Vector3& at) {
        GameObject& p = ctx.scene().CreateObject("Point");
        p.transform().SetParent(&deformer.transform());
        p.transform().SetPosition(at);
        return p.transform();
    }
    Transform& Point(int i) { return deformer.transform().GetChild(i); }
    // Reads whichever mesh the filter holds now, which is the deformer's own copy once it has run,
    // while the member below keeps the original.
    const std::vector<Vector3>& Vertices() { return target.GetComponent<MeshFilter>()->sharedMesh->Vertices(); }
    std::shared_ptr<Mesh> shared;
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

} // namespace

TEST(WarpPointDeform, OnePointMovesEveryVertexByItsDisplacementTimesTheMultiplier) {
    for (float power : {0.5f, 1.0f, 3.0f}) {
        DeformScene s({{0, 5, 0}}, power);
        s.deform->multiplier = 2;
        // This step fixes the rest positions. Without it the later move would be part of the rest
        // state and give no displacement.
        s.ctx.Step();
        s.Point(0).SetPosition({1, 6, 0});
        s.ctx.Step();
        // A single point has the whole weight at any power. It moved by (1, 1, 0), doubled to (2,
        // 2, 0), so the vertex at x = 3 ends at x = 5.
        ExpectNear(s.Vertices()[0], {2, 2, 0}, "vertex 0");
        ExpectNear(s.Vertices()[2], {5, 2, 0}, "vertex 2");
    }
    DeformScene untouched({{0, 5, 0}});
    untouched.ctx.Step(3);
    EXPECT_EQ(untouched.shared->Vertices()[2], Vector3(3, 0, 0)) << "the shared mesh is never changed";
}

TEST(WarpPointDeform, TwiceTheDistanceHasHalfTheWeightAtPowerOneAndAQuarterAtTwo) {
    // Vertex 1 at x = 1 lies 1 from the first point and 2 from the second.
    for (auto [power, ratio] : {std::pair{1.0f, 2.0f}, {2.0f, 4.0f}}) {
        // The first vertex is only a filler off the axis, so that the vertex index and the point
        // index of Weight cannot be mixed up unnoticed.
        DeformScene s({{0, 0, 0}, {3, 0, 0}}, power, {{5, 5, 5}, {1, 0, 0}});
        s.ctx.Step();
        EXPECT_NEAR(s.deform->Weight(1, 0) / s.deform->Weight(1, 1), ratio, 1e-5f) << power;
        s.Point(0).SetPosition({0, 3, 0});
        s.ctx.Step();
        // Only the first point moved, by 3. Its share is 2/3 at power 1 and 4/5 at power 2, so y
        // becomes 2 or 2.4.
        ExpectNear(s.Vertices()[1], {1, 3 * ratio / (ratio + 1), 0}, "weighted mean of the displacements");
    }
}

TEST(WarpPointDeform, UnmovedPointsLeaveTheRestShape) {
    DeformScene s({{0, 1, 0}, {2, -1, 0}}, 2);
    s.ctx.Step(5);
    EXPECT_EQ(s.Vertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}));
}

TEST(WarpPointDeform, AVertexOnAControlPointFollowsThatPointExactly) {
    for (float power : {1.0f, 2.0f}) {
        // Inverse distance would divide by zero here, so the point on the vertex must take over
        // completely. Its move of (0, 2, 0) counts and the other point's (0, -1, 0) does not.
        DeformScene s({{1, 0, 0}, {0, 4, 0}}, power);  // the first point sits on vertex 1
        s.ctx.Step();
        s.Point(0).SetPosition({1, 2, 0});
        s.Point(1).SetPosition({0, 3, 0});
        s.ctx.Step();
        EXPECT_EQ(s.Vertices()[1], Vector3(1, 2, 0)) << power;
        for (const Vector3& v : s.Vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST(WarpPointDeform, ANewChildJoinsTheControlPointsInTheFrameItAppears) {
    DeformScene s({{0, 5, 0}});
    s.ctx.Step();
    ASSERT_EQ(s.deform->weightColumns(), 1);
    s.AddPoint({3, 5, 0});
    // The new child is noticed before any step runs, and the next step rebuilds the weights and
    // clears the flag.
    EXPECT_TRUE(s.deform->IsDirty());
    s.ctx.Step();
    EXPECT_EQ(s.deform->weightColumns(), 2);
    EXPECT_EQ(s.deform->originalPointsPositions.size(), 2u);
    EXPECT_FALSE(s.deform->isDirty);
}

TEST(WarpPointDeform, NoTargetOrNoControlPointFailsAndKeepsTheRestState) {
    DeformScene s({});
    // With both automatic options off, only the direct calls below calculate weights, so the steps
    // in between cannot throw.
    s.deform->calculateWeightsOnStart = false;
    s.deform->autoRecalculateWeights = false;
    EXPECT_THROW(s.deform->CalculateWeights(), EngineError);
    s.ctx.Step(2);  // deforming without weights does nothing
    EXPECT_EQ(s.Vertices().size(), 3u);
    s.AddPoint({0, 5, 0});
    s.deform->CalculateWeights();
    EXPECT_EQ(s.deform->weightRows(), 3);
    // The failure has to come before any stored data is touched: three rows and one rest position
    // from the last good calculation must survive it.
    s.deform->isDirty = true;
    s.deform->target = {};
    EXPECT_THROW(s.deform->CalculateWeights(), EngineError);
    EXPECT_EQ(s.deform->weightRows(), 3);
    EXPECT_EQ(s.deform->originalPointsPositions.size(), 1u);
}
