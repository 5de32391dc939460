/*
 * Checks the built-in shapes by measurement instead of against stored vertices: bounds give the
 * size, summed tetrahedra the volume, and face directions are compared with the stored normals.
 * Closed shapes get the volume check, open ones only the rest. Further tests cover where some
 * shapes sit relative to their origin and which parameters are refused.
 */
#include "engine/render/Primitives.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

/// Volume enclosed by a closed mesh whose fronts face out (negative when wound inside out).
float SignedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. Parts
    // outside the mesh cancel out, so the origin may lie anywhere, but only if the surface is
    // closed.
    const auto& v = m.Vertices();
    const auto& i = m.Indices();
    float sum = 0;
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // Front = (b - a) x (c - a), so outward fronts give a positive triple product.
        sum += glm::dot(v[i[t]], glm::cross(v[i[t + 1]], v[i[t + 2]]));
    }
    return sum / 6.0f;
}

/// Triangles whose winding disagrees with the normals stored at their corners.
int WrongWay(const Mesh& m) {
    const auto& v = m.Vertices();
    const auto& n = m.Normals();
    const auto& i = m.Indices();
    int wrong = 0;
    for (std::size_t t = 0; t < i.size(); t += 3) {
        Vector3 face = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
        // The squared length is near zero for collapsed triangles, as at a pole; their direction
        // means nothing.
        if (glm::dot(face, face) < 1e-12f) continue;
        // The three normals are summed so that smooth shading, where they differ, is judged by
        // their average. A face at right angles to it counts as wrong.
        if (glm::dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]) <= 0) ++wrong;
    }
    return wrong;
}

} // namespace

TEST(Primitives, EveryBuiltInShapeIsWellFormedAndFacesOut) {
    const float PI = 3.14159265f;
    struct Case {
        PrimitiveType type;
        Vector3 size;
        float volume; // 0: closed, only its sign is known; < 0: open shape
    };
    // Round shapes have radius 0.5, hence 0.25 for its square and 0.125 for its cube. The capsule
    // is a cylinder of height 1 plus one full sphere: 0.785 + 0.524 = 1.309.
    const Case cases[] = {
        {PrimitiveType::Sphere, {1, 1, 1}, 4.0f / 3 * PI * 0.125f},
        {PrimitiveType::Cube, {1, 1, 1}, 1.0f},
        {PrimitiveType::Cylinder, {1, 2, 1}, PI * 0.25f * 2},
        {PrimitiveType::Capsule, {1, 2, 1}, PI * 0.25f * 1 + 4.0f / 3 * PI * 0.125f},
        {PrimitiveType::Plane, {10, 0, 10}, -1},
        {PrimitiveType::Quad, {1, 1, 0}, -1},
        {PrimitiveType::Pin, {0.318f, 1, 0.318f}, 0},
        // Shaft 0.14 x 0.6 plus head 0.35 x 0.4 / 2, 0.05 thick.
        {PrimitiveType::Arrow, {0.35f, 0.05f, 1}, (0.14f * 0.6f + 0.07f) * 0.05f},
    };
    for (const Case& c : cases) {
        auto name = std::string(PrimitiveName(c.type));
        auto m = BuiltinMesh(c.type);
        ASSERT_GT(m->TriangleCount(), 0) << name;
        EXPECT_EQ(m->Normals().size(), m->Vertices().size()) << name;
        EXPECT_EQ(m->Uvs().size(), m->Vertices().size()) << name;
        EXPECT_EQ(WrongWay(*m), 0) << name;
        Vector3 size = m->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 0.01f) << name;
        EXPECT_NEAR(size.y, c.size.y, 0.01f) << name;
        EXPECT_NEAR(size.z, c.size.z, 0.01f) << name;
        // Tessellation loses a little volume; a wrong winding flips the sign.
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * 0.05f) << name;
        } else if (c.volume == 0) {
            EXPECT_GT(SignedVolume(*m), 0.0f) << name;
        }
        EXPECT_EQ(PrimitiveFromName(name), c.type);
        // Compares pointers, so an equal but separate mesh would fail.
        EXPECT_EQ(BuiltinMesh(c.type), m) << name << ": one shared instance";
    }
    EXPECT_EQ(PrimitiveFromName("sphere"), std::nullopt) << "names are exact";
}

TEST(Primitives, PlacementsTheGameRelies) {
    EXPECT_EQ(BuiltinMesh(PrimitiveType::Pin)->GetBounds().Min().y, 0.0f) << "pins stand on their origin";
    auto arrow = BuiltinMesh(PrimitiveType::Arrow)->GetBounds();
    EXPECT_NEAR(arrow.Min().z, 0.0f, 1e-6f) << "the arrow's tail is at its origin";
    EXPECT_NEAR(arrow.Max().z, 1.0f, 1e-6f) << "and it points along +z";
    for (const Vector3& n : BuiltinMesh(PrimitiveType::Quad)->Normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    for (const Vector3& n : BuiltinMesh(PrimitiveType::Plane)->Normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
}

TEST(Primitives, DegenerateParametersAreRefused) {
    EXPECT_THROW(Primitives::Sphere(0.5f, 2, 8), ArgumentOutOfRange);
    // One profile point spans no surface when turned; the cone below shows that two are enough.
    EXPECT_THROW(Primitives::Lathe({{1, 0}}), ArgumentOutOfRange);
    EXPECT_THROW(Primitives::Plane(1, 1, 0), ArgumentOutOfRange);
    // The first profile point lies on the axis, so the tip is a single place and triangles that
    // collapse there are skipped by WrongWay.
    Mesh cone = Primitives::Lathe({{0, 1}, {0.5f, 0}}, 8);
    EXPECT_EQ(WrongWay(cone), 0);
}
