/*
 * Builds triangle meshes for the basic shapes and hands out shared ones by type. Each shape fills
 * a Builder with vertices and indices and ends in Build, which moves the data into a Mesh. Round
 * shapes give LatheRings a profile running from top to bottom with its normals, and Disc closes
 * the flat ends of the cylinder and the pin; flat-sided shapes use Face or add their corners
 * directly. BuiltinMesh makes a type on its first request and serves it from a cache afterwards,
 * and the two name functions search one shared table.
 */
#include "engine/render/Primitives.h"

#include "engine/core/Errors.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;

/// Collects vertex data; triangles are given with the side they face so winding is never
/// worked out by hand.
struct Builder {
    // The three vertex arrays run in parallel, entry i of each describing vertex i; indices takes
    // three entries per triangle.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        vertices.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    /// Adds a triangle wound so that its front is on the side of `facing`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& facing) {
        // The cross product shows which side the order a, b, c faces, and swapping b and c turns
        // it round. For corners (0,0,0), (1,0,0), (0,0,1) it is (0,-1,0), so a facing of +y causes
        // the swap.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(n, facing) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    /// Adds the quad a-b-c-d (in order around its edge) facing `facing`.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vector3& facing) {
        Triangle(a, b, c, facing);
        Triangle(a, c, d, facing);
    }
    // Gives its arrays away, so a Builder serves for one mesh and must not be filled further
    // afterwards.
    Mesh Build(const char* name) {
        Mesh m(name);
        m.Set(std::move(vertices), std::move(normals), std::move(uvs), std::move(indices));
        return m;
    }
};

/// A flat face: centre, outward normal, and the half-extent vectors along its two sides.
void Face(Builder& b, const Vector3& center, const Vector3& normal, const Vector3& halfU, const Vector3& halfV) {
    // Each face adds four vertices of its own, so faces that meet at an edge keep separate normals
    // and the edge stays sharp.
    std::uint32_t i0 = b.Add(center - halfU - halfV, normal, {0, 0});
    std::uint32_t i1 = b.Add(center + halfU - halfV, normal, {1, 0});
    std::uint32_t i2 = b.Add(center + halfU + halfV, normal, {1, 1});
    std::uint32_t i3 = b.Add(center - halfU + halfV, normal, {0, 1});
    b.Quad(i0, i1, i2, i3, normal);
}

/// A flat disc at height y facing up (+y) or down.
void Disc(Builder& b, float y, float radius, int segments, bool up) {
    Vector3 n(0, up ? 1.0f : -1.0f, 0);
    std::uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    // Runs to segments inclusive: the last rim vertex repeats the position of the first and closes
    // the circle. From the second vertex on, each forms a triangle with the centre and its
    // predecessor.
    for (int j = 0; j <= segments; ++j) {
        float phi = 2 * PI * j / segments;
        float s = std::sin(phi), c = std::cos(phi);
        std::uint32_t i = b.Add({radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
        if (j > 0) b.Triangle(centre, i - 1, i, n);
    }
}

/// Rings of a surface of revolution with the profile's 2D normals (radial, vertical).
void LatheRings(Builder& b, const std::vector<LathePoint>& profile, const std::vector<Vector2>& normals2d,
                int segments) {
    float top = profile.front().y, bottom = profile.back().y;
    // A profile that starts and ends at the same height would otherwise divide by zero in the v
    // coordinate.
    float span = top - bottom != 0 ? top - bottom : 1.0f;
    // Indices start after whatever the Builder already holds.
    auto base = static_cast<std::uint32_t>(b.vertices.size());
    // One column more than segments: the seam has two vertices at the same place, so u can reach 1
    // there instead of running back to 0 across the last cell.
    const std::uint32_t stride = segments + 1;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        for (int j = 0; j <= segments; ++j) {
            // phi grows from +z towards +x, the positive turn about y.
            float phi = 2 * PI * j / segments;
            float s = std::sin(phi), c = std::cos(phi);
            const LathePoint& p = profile[i];
            Vector3 n = Normalized(Vector3(normals2d[i].x * s, normals2d[i].y, normals2d[i].x * c));
            b.Add({p.radius * s, p.y, p.radius * c}, n, {float(j) / segments, (p.y - bottom) / span});
        }
    }
    // Each cell joins ring i to the next one, so the last ring starts none.
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < std::uint32_t(segments); ++j) {
            // a and a1 lie on ring i, c and c1 on the next. With 8 segments the stride is 9, so
            // column 2 of ring 1 has a at base + 11 and c at base + 20.
            std::uint32_t a = base + i * stride + j, a1 = a + 1;
            std::uint32_t c = a + stride, c1 = c + 1;
            // Outward: the mean of the corner normals. Triangles collapsed at a pole are skipped.
            Vector3 out = b.normals[a] + b.normals[a1] + b.normals[c] + b.normals[c1];
            auto tri = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
                Vector3 n = glm::cross(b.vertices[y] - b.vertices[x], b.vertices[z] - b.vertices[x]);
                // The value tested is four times the squared area, and the limit is absolute, not
                // relative to the mesh's size. A right triangle with legs of 0.001 gives 1e-12 and
                // is kept.
                if (glm::dot(n, n) > 1e-14f) b.Triangle(x, y, z, out);
            };
            tri(a, c, c1);
            tri(a, c1, a1);
        }
    }
}

/// Profile normals from the tangent along the profile (top to bottom).
std::vector<Vector2> ProfileNormals(const std::vector<LathePoint>& profile) {
    std::vector<Vector2> normals(profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // The tangent runs from the previous point to the next; at either end the point itself
        // replaces the missing neighbour.
        const LathePoint& p0 = profile[i == 0 ? 0 : i - 1];
        const LathePoint& p1 = profile[i + 1 < profile.size() ? i + 1 : i];
        Vector2 t(p1.radius - p0.radius, p1.y - p0.y);
        // Turns the tangent by a quarter. Straight down, t is (0, -1) and the normal (1, 0), which
        // is outward; a profile listed from bottom to top would get inward normals.
        normals[i] = Normalized(Vector2(-t.y, t.x));
    }
    return normals;
}

/// Catmull-Rom through the control points, `steps` samples per span (including both ends).
std::vector<LathePoint> Smooth(const std::vector<LathePoint>& pts, int steps) {
    std::vector<LathePoint> out;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // The first and last spans lack an outer neighbour, so their end point is used twice.
        const LathePoint& p0 = pts[i == 0 ? 0 : i - 1];
        const LathePoint& p1 = pts[i];
        const LathePoint& p2 = pts[i + 1];
        const LathePoint& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        // Stops short of t = 1, which is the first sample of the next span. The final point is
        // added after the loop, so 12 points at 4 steps give 11 * 4 + 1 = 45.
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / steps, t2 = t * t, t3 = t2 * t;
            auto cr = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            // The curve can overshoot its control points, and a negative radius would put vertices
            // across the axis.
            out.push_back({std::max(0.0f, cr(p0.radius, p1.radius, p2.radius, p3.radius)), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(pts.back());
    return out;
}

} // namespace

namespace Primitives {

Mesh Sphere(float radius, int segments, int rings) {
    if (segments < 3) throw ArgumentOutOfRange("segments", "A sphere needs at least 3 segments");
    if (rings < 2) throw ArgumentOutOfRange("rings", "A sphere needs at least 2 rings");
    std::vector<LathePoint> profile;
    std::vector<Vector2> normals;
    for (int i = 0; i <= rings; ++i) {
        // Goes from 0 at the top pole to PI at the bottom one; sine and cosine directly give the
        // unit normal, whatever the radius.
        float theta = PI * i / rings;
        normals.emplace_back(std::sin(theta), std::cos(theta));
        profile.push_back({radius * std::sin(theta), radius * std::cos(theta)});
    }
    // The sine of a float PI is not exactly 0. Setting the radius makes each pole a single point,
    // so the triangles there collapse fully and LatheRings drops them.
    profile.front().radius = profile.back().radius = 0;
    Builder b;
    LatheRings(b, profile, normals, segments);
    return b.Build("Sphere");
}

Mesh Cube(const Vector3& size) {
    Vector3 h = size * 0.5f;
    Builder b;
    Face(b, {h.x, 0, 0}, {1, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
    Face(b, {-h.x, 0, 0}, {-1, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
    // Here and on the bottom face, halfU x halfV points against the normal, unlike on the four
    // sides; Triangle's swap still makes the front face outward.
    Face(b, {0, h.y, 0}, {0, 1, 0}, {h.x, 0, 0}, {0, 0, h.z});
    Face(b, {0, -h.y, 0}, {0, -1, 0}, {h.x, 0, 0}, {0, 0, -h.z});
    Face(b, {0, 0, h.z}, {0, 0, 1}, {h.x, 0, 0}, {0, h.y, 0});
    Face(b, {0, 0, -h.z}, {0, 0, -1}, {-h.x, 0, 0}, {0, h.y, 0});
    return b.Build("Cube");
}

Mesh Cylinder(float radius, float height, int segments) {
    if (segments < 3) throw ArgumentOutOfRange("segments", "A cylinder needs at least 3 segments");
    float h = height * 0.5f;
    Builder b;
    // The side has purely radial normals and the discs bring their own rim vertices with vertical
    // ones, which keeps the rims sharp.
    LatheRings(b, {{radius, h}, {radius, -h}}, {{1, 0}, {1, 0}}, segments);
    Disc(b, h, radius, segments, true);
    Disc(b, -h, radius, segments, false);
    return b.Build("Cylinder");
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
    if (segments < 3) throw ArgumentOutOfRange("segments", "A capsule needs at least 3 segments");
    if (capRings < 1) throw ArgumentOutOfRange("capRings", "A capsule needs at least 1 cap ring");
    // The height includes both caps: radius 0.5 and height 2 put the cap centres at 0.5 and -0.5.
    // A height below twice the radius gives 0, and the result is a full sphere of that radius.
    float c = std::max(0.0f, height * 0.5f - radius);
    std::vector<LathePoint> profile;
    std::vector<Vector2> normals;
    for (int half = 0; half < 2; ++half) {
        float centre = half == 0 ? c : -c;
        for (int k = 0; k <= capRings; ++k) {
            // The upper half covers 0 to PI/2 and the lower one PI/2 to PI. Both include the
            // equator, and the span between those two rings is the straight side; when c is 0 it
            // has no area and is skipped.
            float theta = PI * 0.5f * (half + float(k) / capRings);
            normals.emplace_back(std::sin(theta), std::cos(theta));
            profile.push_back({radius * std::sin(theta), centre + radius * std::cos(theta)});
        }
    }
    profile.front().radius = profile.back().radius = 0;
    Builder b;
    LatheRings(b, profile, normals, segments);
    return b.Build("Capsule");
}

Mesh Plane(float width, float depth, int cells) {
    if (cells < 1) throw ArgumentOutOfRange("cells", "A plane needs at least 1 cell");
    Builder b;
    const Vector3 up(0, 1, 0);
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            float u = float(j) / cells, v = float(i) / cells;
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, up, {u, v});
        }
    }
    // A row of cells has one vertex more than cells: 2 cells give 3 x 3 = 9 vertices and 4 quads.
    const std::uint32_t stride = cells + 1;
    for (std::uint32_t i = 0; i < std::uint32_t(cells); ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(cells); ++j) {
            std::uint32_t a = i * stride + j;
            b.Quad(a, a + 1, a + 1 + stride, a + stride, up);
        }
    return b.Build("Plane");
}

Mesh Quad(float width, float height) {
    Builder b;
    // The front faces -z, with u growing towards +x and v towards +y.
    Face(b, {0, 0, 0}, {0, 0, -1}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0});
    return b.Build("Quad");
}

// The profile must run from top to bottom for its normals to point outward. No ends are closed
// here, so a profile that doesn't start and finish at radius 0 leaves openings.
Mesh Lathe(const std::vector<LathePoint>& profile, int segments) {
    if (profile.size() < 2) throw ArgumentOutOfRange("profile", "A lathe needs at least 2 profile points");
    if (segments < 3) throw ArgumentOutOfRange("segments", "A lathe needs at least 3 segments");
    Builder b;
    LatheRings(b, profile, ProfileNormals(profile), segments);
    return b.Build("Lathe");
}

Mesh Pin(int segments) {
    if (segments < 3) throw ArgumentOutOfRange("segments", "A pin needs at least 3 segments");
    // Proportions of a regulation pin scaled to a height of 1, from the crown down to the base.
    const std::vector<LathePoint> control = {
        {0.0f, 1.0f},    {0.045f, 0.985f}, {0.075f, 0.95f}, {0.085f, 0.9f},  {0.078f, 0.82f},
        {0.06f, 0.7f},   {0.075f, 0.6f},   {0.125f, 0.46f}, {0.159f, 0.32f}, {0.145f, 0.17f},
        {0.11f, 0.05f},  {0.068f, 0.0f},
    };
    std::vector<LathePoint> profile = Smooth(control, 4);
    Builder b;
    LatheRings(b, profile, ProfileNormals(profile), segments);
    // The profile finishes with radius 0.068, and this disc closes that opening; the crown starts
    // at radius 0 and needs none.
    Disc(b, 0.0f, profile.back().radius, segments, false);
    return b.Build("Pin");
}

Mesh Arrow(float width, float thickness) {
    if (width <= 0) throw ArgumentOutOfRange("width", "An arrow needs a positive width");
    // Half widths of head and shaft, the z where the head begins, and half the thickness. A width
    // of 1 gives a shaft 0.4 wide; the length is always 1.
    const float hw = width * 0.5f, sw = width * 0.2f, neck = 0.6f, t = thickness * 0.5f;
    // Outline in the xz plane, going around the arrow.
    const std::array<Vector2, 7> outline = {
        Vector2{-sw, 0}, {-sw, neck}, {-hw, neck}, {0, 1}, {hw, neck}, {sw, neck}, {sw, 0}};
    Builder b;
    for (int side = 0; side < 2; ++side) {
        float y = side == 0 ? t : -t;
        Vector3 n(0, side == 0 ? 1.0f : -1.0f, 0);
        std::array<std::uint32_t, 7> id{};
        for (std::size_t k = 0; k < outline.size(); ++k)
            id[k] = b.Add({outline[k].x, y, outline[k].y}, n, {outline[k].x / width + 0.5f, outline[k].y});
        // The outline is concave, so it is cut into two convex parts. Points 1 and 5 lie on the
        // head's back edge, where the shaft meets it.
        b.Quad(id[0], id[1], id[5], id[6], n); // shaft
        b.Triangle(id[2], id[3], id[4], n);   // head
    }
    for (std::size_t k = 0; k < outline.size(); ++k) {
        // The modulo joins the last point to the first, closing the back of the shaft.
        Vector2 p = outline[k], q = outline[(k + 1) % outline.size()];
        Vector2 d = Normalized(q - p);
        // Outward: the outline runs clockwise seen from above, so outward is to the left of travel.
        Vector3 n(-d.y, 0, d.x);
        // Each wall has its own four vertices, because neighbouring walls need different normals.
        // On the first edge d is (0, 1) and n is (-1, 0, 0), away from the shaft.
        std::uint32_t a = b.Add({p.x, t, p.y}, n, {0, 1});
        std::uint32_t c = b.Add({q.x, t, q.y}, n, {1, 1});
        std::uint32_t e = b.Add({q.x, -t, q.y}, n, {1, 0});
        std::uint32_t f = b.Add({p.x, -t, p.y}, n, {0, 0});
        b.Quad(a, c, e, f, n);
    }
    return b.Build("Arrow");
}

} // namespace Primitives

namespace {
// A new type needs an entry here, with the array size raised, as well as a case in BuiltinMesh;
// without the entry PrimitiveName returns "?".
constexpr std::array<std::pair<PrimitiveType, std::string_view>, 8> NAMES = {{
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Cube, "Cube"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},
    {PrimitiveType::Pin, "Pin"},
    {PrimitiveType::Arrow, "Arrow"},
}};
} // namespace

std::shared_ptr<const Mesh> BuiltinMesh(PrimitiveType type) {
    // Built once and never changed, so sharing them across tests is harmless.
    static std::map<PrimitiveType, std::shared_ptr<const Mesh>> cache;
    // Later calls for a type return the same Mesh object, not a copy.
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    Mesh m;
    switch (type) {
    case PrimitiveType::Sphere: {
        // A swarm is hundreds of small spheres: far ones need a fraction of the triangles.
        m = Primitives::Sphere();
        std::vector<MeshLod> lods;
        // Ordered from fine to coarse, with the below values falling alongside. Without the
        // collapsed pole triangles a sphere has 2 * segments * (rings - 1), so these have 320,
        // 168, 100 and 36.
        for (auto [segments, rings, below] : {std::tuple{16, 11, 0.3f}, {12, 8, 0.08f}, {10, 6, 0.035f}, {6, 4, 0.015f}}) {
            auto lod = std::make_shared<Mesh>(Primitives::Sphere(0.5f, segments, rings));
            // The size is read before the push, so numbering starts at 1.
            lod->name = "Sphere LOD " + std::to_string(lods.size() + 1);
            lods.push_back({std::move(lod), below});
        }
        m.SetLods(std::move(lods));
        break;
    }
    case PrimitiveType::Cube: m = Primitives::Cube(); break;
    case PrimitiveType::Cylinder: m = Primitives::Cylinder(); break;
    case PrimitiveType::Capsule: m = Primitives::Capsule(); break;
    case PrimitiveType::Plane: m = Primitives::Plane(); break;
    case PrimitiveType::Quad: m = Primitives::Quad(); break;
    case PrimitiveType::Pin: m = Primitives::Pin(); break;
    case PrimitiveType::Arrow: m = Primitives::Arrow(); break;
    }
    auto shared = std::make_shared<const Mesh>(std::move(m));
    cache.emplace(type, shared);
    return shared;
}

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    // The match is exact, including case: "sphere" finds nothing.
    for (const auto& [type, n] : NAMES)
        if (n == name) return type;
    return std::nullopt;
}

std::string_view PrimitiveName(PrimitiveType type) {
    // The returned view refers to a string literal, so it stays valid for the whole run.
    for (const auto& [t, n] : NAMES)
        if (t == type) return n;
    return "?";
}

} // namespace engine
