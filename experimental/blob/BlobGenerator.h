#pragma once
// BlobGenerator: a 2D soft body of discs on springs (a centre disc and a ring around it) whose
// outline the Spline on the same object draws; a pointer press toggles it between two sizes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/SpringJoint2D.h"

#include <vector>

/// Builds its discs as children of its own object before the first frame (unless already built).
class BlobGenerator : public engine::Component {
public:
    /// The centre disc and the ring discs in ring order (run time).
    engine::Ref<engine::Transform> center;
    std::vector<engine::Ref<engine::Transform>> points;
    /// Centre-to-point springs, one per point.
    std::vector<engine::Ref<engine::SpringJoint2D>> radialJoints;
    /// Centre springs anchored at each point's start position, one per point.
    std::vector<engine::Ref<engine::SpringJoint2D>> outerRadialJoints;
    /// Point-to-previous-point springs along the ring, one per point.
    std::vector<engine::Ref<engine::SpringJoint2D>> hoopJoints;
    bool generated = false;
    /// In the small size.
    bool shrinked = false;
    /// Number of ring points, at least 1.
    int quality = 10;
    /// Ring radius in the small and the big size (the ring is built big), world units.
    float blobRadiusSmall = 0.3f;
    float blobRadiusBig = 1.0f;
    /// Collider radii of a ring disc and of the centre disc.
    float pointRadius = 0.05f;
    float centerRadius = 0.1f;
    /// Damping ratio and frequency (Hz) of the radial and outer radial springs.
    float centerDampingRatio = 0.03f;
    float centerFrequency = 10;
    /// Damping ratio and frequency (Hz) of the hoop springs.
    float pointDampingRatio = 0.03f;
    float pointFrequency = 10;
    /// Shared by every disc's rigid body.
    engine::PhysicsMaterial2D material;

    /// Builds the blob, destroying everything under the object first.
    void Generate();
    /// Destroys every child object now and empties the point and joint lists.
    void Clear();
    /// The chord between two neighbouring ring points: 2 radius sin(pi / quality).
    static float CalculateSegmentSize(int quality, float radius);

    void Start() override;
    void Update() override;

private:
    engine::Transform& CreateCircle(float radius, const engine::Vector3& pos);
    void ToggleSize();
};
