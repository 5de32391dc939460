#pragma once
// Spline: a Catmull-Rom curve through control points in world space, drawn as a filled shape with
// an outline through the MeshFilter and MeshRenderer on its object.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Texture;
struct Material;

/// The curve passes through every control point (uniform Catmull-Rom). A closed curve also runs
/// from the last point back to the first and is filled; an open one is only outlined. The mesh is
/// rebuilt in LateUpdate when the points or the look changed, in the object's local space, and the
/// object's MeshRenderer draws it with the spline's own unlit, double-sided material.
class Spline : public Component {
public:
    /// Curve samples per segment between two control points, at least 1. Usually 8.
    int samplesPerSegment = 8;
    static constexpr Range SAMPLES_PER_SEGMENT_RANGE{1, 256};
    /// Colour inside a closed curve.
    Color fillColor{0.95f, 0.55f, 0.25f, 1};
    /// Colour of the band along the curve.
    Color outlineColor{0.25f, 0.12f, 0.05f, 1};
    /// Width of the outline band in world units; 0 draws none.
    float outlineWidth = 0.05f;

    /// The control points in world space, in curve order.
    const std::vector<Vector3>& points() const { return points_; }
    /// Replaces the control points (world space).
    void SetPoints(std::vector<Vector3> points);
    /// Whether the last point joins back to the first.
    bool closed() const { return closed_; }
    void SetClosed(bool value);

    /// The point at t in 0..1 of the segment from p1 to p2, with p0 and p3 its neighbours.
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
    /// The curve as world points: samplesPerSegment per segment starting at each control point;
    /// an open curve ends with its last control point. Empty without points.
    std::vector<Vector3> Sample() const;
    /// Builds the mesh now from the current points.
    void Rebuild();

    void Awake() override;
    void LateUpdate() override;

private:
    friend void RegisterSplineTypes();
    void UpdateLook();

    std::vector<Vector3> points_;
    bool closed_ = true;
    bool dirty_ = true;
    Matrix4 builtFor_{0.0f};  // the object's placement the mesh was built for
    Color shownFill_{-1, -1, -1, -1};
    Color shownOutline_{-1, -1, -1, -1};
    std::shared_ptr<Texture> palette_;  // two texels, fill then outline: one mesh, two colours
    std::shared_ptr<Material> material_;
};

} // namespace engine
