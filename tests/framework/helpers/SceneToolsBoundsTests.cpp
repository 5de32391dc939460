/*
 * Checks two measures of an object: the box of its own renderer, and one that also takes in
 * children if the renderer's box has no width along x. The fixture builds each object from a cube
 * mesh, a filter and a renderer, and compares box corners with a small tolerance. Positions are
 * set in world space after parenting, so the expected corners can be read straight from them.
 */
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/helpers/SceneTools.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;

class BoundsTest : public ::testing::Test {
protected:
    // An object drawing a box of `size`, its centre offset by `offset` from the pivot.
    GameObject& Box(const char* name, GameObject* parent, const Vector3& size, const Vector3& offset = Vector3(0)) {
        GameObject& o = ctx.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
        engine::Mesh mesh = engine::Primitives::Cube(size);
        // The offset goes into the vertices, so the box moves away from the pivot while the
        // transform stays as it is.
        std::vector<Vector3> moved = mesh.Vertices();
        for (Vector3& v : moved) v += offset;
        mesh.SetVertices(moved);
        o.AddComponent<engine::MeshFilter>().SetMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
        o.AddComponent<engine::MeshRenderer>();
        return o;
    }
    static void ExpectBox(const engine::Bounds& b, const Vector3& lo, const Vector3& hi) {
        EXPECT_NEAR(glm::distance(b.Min(), lo), 0.0f, 1e-5f) << b.Min().x << "," << b.Min().y << "," << b.Min().z;
        EXPECT_NEAR(glm::distance(b.Max(), hi), 0.0f, 1e-5f) << b.Max().x << "," << b.Max().y << "," << b.Max().z;
    }
    testing_support::TestContext ctx;
};

TEST_F(BoundsTest, RenderBoundsFollowTheObjectsPlacement) {
    GameObject& bare = ctx.scene().CreateObject("Bare");
    bare.transform().SetPosition({5, 5, 5});
    // Without a renderer the result is an empty box at the origin, not at the object's own (5, 5,
    // 5).
    ExpectBox(SceneTools::GetRenderBounds(bare), Vector3(0), Vector3(0));

    GameObject& box = Box("Box", nullptr, {2, 2, 2});
    box.transform().SetPosition({10, 0, 0});
    box.transform().SetLocalScale({1, 3, 1});
    box.transform().SetLocalRotation(engine::AngleAxis(90, {0, 0, 1}));
    // Scale applies before rotation: half sizes (1, 3, 1) turned by 90° about z become (3, 1, 1),
    // so x runs from 7 to 13 around 10.
    ExpectBox(SceneTools::GetRenderBounds(box), {7, -1, -1}, {13, 1, 1});
}

TEST_F(BoundsTest, BoundsGatherChildrenOnlyWhenTheObjectHasNoWidth) {
    GameObject& root = ctx.scene().CreateObject("Root");
    root.transform().SetPosition({0, 1, 0});
    GameObject& left = Box("Left", &root, {1, 1, 1});
    left.transform().SetPosition({-4, 1, 0});
    // Its own renderer counts; its child below is not visited.
    GameObject& hidden = Box("Hidden", &left, {1, 1, 1});
    hidden.transform().SetPosition({-50, 0, 0});
    GameObject& group = ctx.scene().CreateObject("Group", &root.transform());
    GameObject& far = Box("Far", &group, {2, 2, 2});
    far.transform().SetPosition({0, 0, 9});
    // Left gives the lower x of −4.5, the upper y of 1.5 and the lower z of −0.5; Far gives the
    // rest. Group draws nothing, so the search goes on through it to Far, while Hidden would have
    // pulled x down to −50.5.
    ExpectBox(SceneTools::GetBounds(root), {-4.5f, -1, -0.5f}, {1, 1.5f, 10});

    // A renderer with width along x stands for its object whatever its children hold.
    ExpectBox(SceneTools::GetBounds(left), {-4.5f, 0.5f, -0.5f}, {-3.5f, 1.5f, 0.5f});
    // A renderer flat in x makes room for the children and the object's own place.
    GameObject& flat = Box("Flat", nullptr, {0, 1, 1});
    flat.transform().SetPosition({0, 0, -3});
    GameObject& kid = Box("Kid", &flat, {1, 1, 1});
    kid.transform().SetPosition({2, 0, -3});
    // Kid alone spans x from 1.5 to 2.5; the flat object's own place at x = 0 stretches the box
    // down to 0.
    ExpectBox(SceneTools::GetBounds(flat), {0, -0.5f, -3.5f}, {2.5f, 0.5f, -2.5f});
}

} // namespace
