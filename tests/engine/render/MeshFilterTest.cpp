/*
 * Checks that meshes are copied on first write: mesh() swaps a filter's shared mesh for a private
 * copy, so edits made through it reach neither the built-in sphere nor another object's filter.
 * The fixture fills filters with that sphere in a scene of its own, and the last test applies the
 * same rule to a renderer's material.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct MeshFilterTest : ::testing::Test {
    // Runs anew for each test; ctx is already constructed when this body starts.
    MeshFilterTest() { RegisterRenderTypes(); }
    MeshFilter& Ball(const char* name) {
        GameObject& o = ctx.scene().CreateObject(name);
        auto& f = o.AddComponent<MeshFilter>();
        f.sharedMesh = BuiltinMesh(PrimitiveType::Sphere);
        return f;
    }
    testing_support::TestContext ctx;
};

} // namespace

TEST_F(MeshFilterTest, WritingMakesAPrivateCopyOnceAndLeavesTheSharedMeshAlone) {
    MeshFilter& a = Ball("A");
    MeshFilter& b = Ball("B");
    auto shared = BuiltinMesh(PrimitiveType::Sphere);
    // Held by value, so a write leaking into the shared mesh would show as a difference below.
    const auto before = shared->Vertices();
    Mesh& own = a.mesh();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(a.sharedMesh.get(), &own) << "the filter now draws its copy";
    EXPECT_EQ(&a.mesh(), &own) << "one copy, not one per write";
    // auto drops any reference, so v is a separate list and the edit reaches own only through
    // SetVertices.
    auto v = own.Vertices();
    v[0] += Vector3(5);
    own.SetVertices(v);
    EXPECT_EQ(shared->Vertices(), before);
    EXPECT_EQ(b.sharedMesh, shared) << "the other ball still shares the built-in sphere";
}

TEST_F(MeshFilterTest, ACloneSharesTheCopyUntilItWritesItself) {
    MeshFilter& a = Ball("A");
    // Gives a its private copy first, so the clone starts from that and not from the built-in
    // sphere.
    a.mesh();
    GameObject& copy = ctx.engine().Instantiate(a.gameObject());
    MeshFilter& b = *copy.GetComponent<MeshFilter>();
    EXPECT_EQ(b.sharedMesh, a.sharedMesh);
    EXPECT_FALSE(b.HasOwnMesh());
    // mesh() makes b's copy before Clear runs on it, so a keeps its vertices.
    b.mesh().Clear();
    EXPECT_GT(a.sharedMesh->VertexCount(), 0) << "the clone's write went to its own copy";
}

TEST_F(MeshFilterTest, SetMeshAndAnEmptyFilter) {
    GameObject& o = ctx.scene().CreateObject("Polygon");
    auto& f = o.AddComponent<MeshFilter>();
    EXPECT_EQ(f.mesh().VertexCount(), 0) << "writing to an empty filter gives it an empty mesh";
    auto made = std::make_shared<Mesh>(Primitives::Quad());
    f.SetMesh(made);
    EXPECT_EQ(&f.mesh(), made.get()) << "a given mesh is the filter's own: no copy";
}

TEST_F(MeshFilterTest, RendererMaterialCopyIsPrivateToo) {
    GameObject& o = ctx.scene().CreateObject("Ball");
    auto& r = o.AddComponent<MeshRenderer>();
    EXPECT_NE(o.GetComponent<MeshFilter>(), nullptr) << "a renderer brings its filter";
    auto shared = std::make_shared<Material>();
    r.sharedMaterial = shared;
    // The first material() call copies shared, so red lands in the copy and shared stays white.
    r.material().color = {1, 0, 0, 1};
    EXPECT_EQ(shared->color, Color(1, 1, 1, 1));
    EXPECT_EQ(r.drawnMaterial().color, Color(1, 0, 0, 1));
    r.sharedMaterial = nullptr;
    EXPECT_EQ(r.drawnMaterial().color, Color(1, 1, 1, 1)) << "no material draws plain white";
}
