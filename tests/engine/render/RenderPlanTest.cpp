#include "engine/core/Errors.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace engine;

namespace {

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.0f), p); }

/// A camera behind the origin looking down the track (+z).
FrameData TrackFrame() {
    FrameData f;
    f.camera.position = {0, 6, -12};
    f.camera.LookAt({0, 0, 10});
    f.camera.pixelSize = {640, 360};
    return f;
}

} // namespace

TEST(RenderPlan, ItemsSharingMeshAndMaterialAreOneDrawCall) {
    // Without levels of detail, so that every ball is drawn as the same mesh.
    auto sphere = std::make_shared<Mesh>(*BuiltinMesh(PrimitiveType::Sphere));
    sphere->SetLods({});
    auto cube = BuiltinMesh(PrimitiveType::Cube);
    Material ball, other;
    FrameData f = TrackFrame();
    for (int i = 0; i < 1000; ++i) f.items.push_back({sphere.get(), &ball, At({float(i % 20) - 10, 0.5f, float(i / 20)})});
    NullRenderer r;
    r.Render(f);
    EXPECT_EQ(r.Stats().drawCalls, 1);
    EXPECT_EQ(r.Stats().instances, 1000);
    EXPECT_EQ(r.Stats().shadowDrawCalls, 1);
    EXPECT_EQ(r.Stats().triangles, 1000LL * sphere->TriangleCount());

    // Another material or another mesh is another call; shadows only care about the mesh.
    f.items.push_back({sphere.get(), &other, At({0, 0, 5})});
    f.items.push_back({cube.get(), &ball, At({1, 0, 5})});
    r.Render(f);
    EXPECT_EQ(r.Stats().drawCalls, 3);
    EXPECT_EQ(r.Stats().shadowDrawCalls, 2);
}

TEST(RenderPlan, EachCallDrawsItsItemsInTheFramesOrder) {
    // Interleaved pairs of mesh and material: grouped into calls, each call keeps its items in the
    // order the frame gave them (the instance order, and so the picture, does not depend on how
    // the plan groups them). Enough items that a grouping that loses the order would show it; a
    // few pairs (a swarm) and a great many (a frame of one-off materials).
    auto sphere = std::make_shared<Mesh>(*BuiltinMesh(PrimitiveType::Sphere));
    sphere->SetLods({});
    auto cube = BuiltinMesh(PrimitiveType::Cube);
    constexpr int N = 400;
    for (int materialCount : {2, 150}) {
        SCOPED_TRACE(materialCount);
        std::vector<Material> materials(materialCount);
        FrameData f = TrackFrame();
        std::set<std::pair<const Material*, const Mesh*>> pairs;
        for (int i = 0; i < N; ++i) {
            const Mesh* mesh = i % 3 == 0 ? cube.get() : sphere.get();
            f.items.push_back({mesh, &materials[i % materialCount], At({float(i % 5) - 2, 0.5f, 5.0f + float(i % 20)})});
            pairs.insert({&materials[i % materialCount], mesh});
        }
        const RenderPlan plan = BuildRenderPlan(f);
        auto check = [&](const std::vector<DrawBatch>& batches, std::size_t calls, bool withMaterial) {
            ASSERT_EQ(batches.size(), calls);
            std::vector<bool> seen(f.items.size(), false);
            for (const DrawBatch& batch : batches)
                for (std::uint32_t k = 0; k < batch.count; ++k) {
                    const std::uint32_t id = plan.order[batch.first + k];
                    seen[id] = true;
                    EXPECT_EQ(f.items[id].mesh, batch.mesh);
                    if (withMaterial) {
                        EXPECT_EQ(f.items[id].material, batch.material);
                    }
                    if (k > 0) {
                        EXPECT_LT(plan.order[batch.first + k - 1], id) << "out of order in a call";
                    }
                }
            EXPECT_EQ(std::count(seen.begin(), seen.end(), true), N);
        };
        check(plan.opaque, pairs.size(), true);
        check(plan.shadow, 2, false);
    }
}

TEST(RenderPlan, SpheresGetCoarserWithDistanceAndCoarserStillInTheShadowPass) {
    auto sphere = BuiltinMesh(PrimitiveType::Sphere);
    ASSERT_EQ(sphere->Lods().size(), 4u);
    Material ball;
    FrameData f = TrackFrame();
    f.light.shadowDistance = 400;  // every ball inside the shadow box
    f.camera.position = {0, 0, 0};
    f.camera.LookAt({0, 0, 1});
    struct Case {
        float distance;
        int mainTriangles;
        int shadowTriangles;
    };
    // Heights on screen of a unit sphere's bounding sphere (radius 0.87) under a 60 degree view.
    const Case cases[] = {{2, 720, 320}, {10, 320, 168}, {20, 168, 100}, {50, 100, 36}, {200, 36, 36}};
    for (const Case& c : cases) {
        f.items = {{sphere.get(), &ball, At({0, 0, c.distance})}};
        NullRenderer r;
        r.Render(f);
        EXPECT_EQ(r.Stats().triangles, c.mainTriangles) << "at " << c.distance;
        EXPECT_EQ(r.Stats().shadowTriangles, c.shadowTriangles) << "at " << c.distance;
    }
    // A stand-in no longer shows a mesh whose data changed.
    Mesh edited = *sphere;
    EXPECT_EQ(&edited.LodFor(0.01f), edited.Lods().back().mesh.get()) << "a copy keeps them";
    edited.SetVertices(edited.Vertices());
    EXPECT_EQ(&edited.LodFor(0.01f), &edited);
}

TEST(RenderPlan, ShadowCastersOutsideTheLightsBoxAreLeftOut) {
    auto cube = BuiltinMesh(PrimitiveType::Cube);
    Material m;
    FrameData f = TrackFrame();
    f.light.shadowDistance = 40;
    f.items = {
        {cube.get(), &m, At({0, 0, 10})},    // in view
        {cube.get(), &m, At({0, 0, -14})},   // behind the camera, but its shadow may reach the view
        {cube.get(), &m, At({300, 0, 10})},  // far to the side: outside the light's box
        {cube.get(), &m, At({0, 0, 500})},   // far down the track
    };
    RenderPlan plan = BuildRenderPlan(f);
    ASSERT_EQ(plan.shadow.size(), 1u);
    EXPECT_EQ(plan.shadow[0].count, 2u);
    EXPECT_EQ(plan.shadowCulled, 2);
    NullRenderer r;
    r.Render(f);
    EXPECT_EQ(r.Stats().shadowTriangles, 2LL * cube->TriangleCount());
    EXPECT_EQ(r.Stats().shadowCulled, 2);
}

TEST(RenderPlan, TransparentItemsGoFarToNearAfterTheOpaque) {
    auto sphere = BuiltinMesh(PrimitiveType::Sphere);
    Material glass, solid;
    glass.blend = BlendMode::Alpha;
    Material tinted; // opaque mode, but an item tint below 1 alpha makes it see-through
    FrameData f = TrackFrame();
    f.items = {
        {sphere.get(), &glass, At({0, 0, 5})},
        {sphere.get(), &solid, At({0, 0, 8})},
        {sphere.get(), &glass, At({0, 0, 30})},
        {sphere.get(), &tinted, At({0, 0, 20}), {1, 1, 1, 0.5f}},
        {sphere.get(), &glass, At({0, 0, 25})},
    };
    RenderPlan plan = BuildRenderPlan(f);
    ASSERT_EQ(plan.opaque.size(), 1u);
    std::vector<std::uint32_t> drawn;
    for (const DrawBatch& b : plan.transparent)
        for (std::uint32_t k = 0; k < b.count; ++k) drawn.push_back(plan.order[b.first + k]);
    EXPECT_EQ(drawn, (std::vector<std::uint32_t>{2, 4, 3, 0}));
    // The two far glass balls are neighbours and share one call; the nearest glass ball is not.
    ASSERT_EQ(plan.transparent.size(), 3u);
    EXPECT_EQ(plan.transparent[0].count, 2u);
    EXPECT_EQ(plan.shadow.size(), 1u) << "see-through items cast no shadow";
    EXPECT_EQ(plan.shadow[0].count, 1u);
}

TEST(RenderPlan, OutOfViewIsCulledButStillCastsAndEmptyItemsAreSkipped) {
    auto sphere = BuiltinMesh(PrimitiveType::Sphere);
    Mesh empty;
    Material m;
    FrameData f = TrackFrame();
    f.items = {
        {sphere.get(), &m, At({0, 0, -40})}, // behind the camera
        {sphere.get(), &m, At({0, 0, 10})},
        {nullptr, &m, At({0, 0, 10})},
        {&empty, &m, At({0, 0, 10})},
        {sphere.get(), nullptr, At({0, 0, 10})},
    };
    RenderPlan plan = BuildRenderPlan(f);
    EXPECT_EQ(plan.culled, 1);
    EXPECT_EQ(plan.skipped, 3);
    ASSERT_EQ(plan.opaque.size(), 1u);
    EXPECT_EQ(plan.opaque[0].count, 1u);
    ASSERT_EQ(plan.shadow.size(), 1u);
    EXPECT_EQ(plan.shadow[0].count, 2u);

    f.light.shadows = false;
    EXPECT_TRUE(BuildRenderPlan(f).shadow.empty());
}

TEST(RenderPlan, ABigScaledItemIsNotCulledByItsCentre) {
    auto plane = BuiltinMesh(PrimitiveType::Plane);
    Material m;
    FrameData f = TrackFrame();
    // The track: a plane 20 wide and 200 long whose centre is far ahead but whose near end is in view.
    f.items = {{plane.get(), &m, glm::scale(At({0, 0, 100}), Vector3(2, 1, 20))}};
    EXPECT_EQ(BuildRenderPlan(f).culled, 0);
}

TEST(NullRenderer, CountsParticlesAndOverlayButHasNoPicture) {
    NullRenderer r;
    FrameData f = TrackFrame();
    std::vector<ParticleQuad> sparks(5);
    f.particles.push_back({sparks, BlendMode::Additive});
    f.particles.push_back({});
    f.overlay.DrawRect({0, 0, 10, 10}, {1, 0, 0, 1});
    r.Render(f);
    EXPECT_EQ(r.Stats().particleDrawCalls, 1);
    EXPECT_EQ(r.Stats().particles, 5);
    EXPECT_EQ(r.Stats().overlayCommands, 1);
    EXPECT_THROW(r.Capture(), InvalidOperation);
}
