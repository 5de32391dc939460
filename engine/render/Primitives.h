#pragma once
// The built-in shapes. Sizes follow the usual engine primitives: a unit-diameter sphere, a unit
// cube, cylinder and capsule 2 high with radius 0.5, a 10 x 10 plane facing +y, a unit quad
// facing -z (seen by a camera looking along +z).
#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

enum class PrimitiveType { Sphere, Cube, Cylinder, Capsule, Plane, Quad, Pin, Arrow };

/// One point of a lathe profile: distance from the y axis and height.
struct LathePoint {
    float radius;
    float y;
};

namespace Primitives {

/// UV sphere centred on the origin; `segments` around, `rings` from pole to pole.
Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Axis-aligned box centred on the origin, flat-shaded.
Mesh Cube(const Vector3& size = Vector3(1.0f));
/// Upright cylinder centred on the origin with flat caps.
Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// Upright capsule centred on the origin; `height` includes the two hemispheres.
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
/// Flat rectangle in the xz plane facing +y, `cells` squares along each side.
Mesh Plane(float width = 10.0f, float depth = 10.0f, int cells = 10);
/// Unit rectangle in the xy plane facing -z; uv (0,0) at the bottom-left corner.
Mesh Quad(float width = 1.0f, float height = 1.0f);
/// Surface of revolution about y of a profile given from top to bottom, smooth-shaded.
/// Throws ArgumentOutOfRange for fewer than 2 points or fewer than 3 segments.
Mesh Lathe(const std::vector<LathePoint>& profile, int segments = 24);
/// A bowling pin standing on the origin, 1 high and about 0.32 wide at its belly.
Mesh Pin(int segments = 24);
/// A flat arrow lying in the xz plane with its tail at the origin, pointing along +z, 1 long.
Mesh Arrow(float width = 0.35f, float thickness = 0.05f);

} // namespace Primitives

/// The process-wide shared instance of a built-in shape (never changed; copy it to edit).
std::shared_ptr<const Mesh> BuiltinMesh(PrimitiveType type);
/// The built-in shape of that name ("Sphere", "Cube", ... "Pin", "Arrow"), matched exactly.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
/// The name of a built-in shape, as PrimitiveFromName reads it.
std::string_view PrimitiveName(PrimitiveType type);

} // namespace engine
