#pragma once
// WarpPointDeform: bends a mesh by moving control points. The control points are the direct
// children of this object; each vertex follows the inverse-distance weighted mean of their
// displacements since the weights were calculated.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace Orvane {

/// Deforms the target filter's own copy of its mesh; the shared mesh asset is never changed.
class WarpPointDeform : public engine::Component {
public:
    /// Whose mesh is deformed (scene data).
    engine::Ref<engine::MeshFilter> target;
    bool calculateWeightsOnStart = true;
    /// Recalculates the weights in the frame the vertex or control-point count changes.
    bool autoRecalculateWeights = true;
    bool deformMeshOnUpdate = true;
    bool recalculateNormalsOnDeform = false;
    /// Scales every displacement.
    float multiplier = 1;
    /// Exponent of the distance in the weights 1 / d^power.
    float power = 1;
    /// The weights must be (re)calculated.
    bool isDirty = true;
    /// Control points and vertices of the rest state, in the target's local space.
    std::vector<engine::Vector3> originalPointsPositions;
    std::vector<engine::Vector3> originalVertices;

    /// Weight of control point `point` for vertex `vertex`, as last calculated.
    float Weight(int vertex, int point) const { return weights_[static_cast<std::size_t>(vertex * pointCount_ + point)]; }
    int weightRows() const { return vertexCount_; }
    int weightColumns() const { return pointCount_; }

    /// Records the rest state and computes the weights, when isDirty is set. A vertex on a control
    /// point follows that point alone. EngineError (no message) without a target or without a
    /// control point; the previous weights and rest state stay then.
    void CalculateWeights();
    /// Moves every vertex from its rest position by the weighted control-point displacement.
    /// Does nothing while the weights do not fit the mesh and the control points.
    void DeformMesh();
    /// Whether the vertex or control-point count differs from the rest state; also sets isDirty then.
    bool IsDirty();

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Vector3> GetLocalPoints() const;

    std::vector<float> weights_;  // row per vertex, column per control point
    int vertexCount_ = 0;
    int pointCount_ = 0;
};

} // namespace Orvane
