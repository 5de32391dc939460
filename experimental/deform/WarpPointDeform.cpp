/*
 * CalculateWeights captures the rest state and the weights together, and DeformMesh derives each
 * vertex from that rest state, not from the mesh as last deformed, so displacements do not pile up
 * over the frames. Both work in the target's local space, so moving the target while the control
 * points stay put in the world bends the mesh too.
 */
#include "experimental/deform/WarpPointDeform.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

using namespace engine;

namespace Orvane {

// Callers check `target` first, as it is dereferenced here. Entry j is child j and matches weight
// column j, so the children must keep their order between calculations.
std::vector<Vector3> WarpPointDeform::GetLocalPoints() const {
    std::vector<Vector3> out;
    const Transform& space = target->transform();
    for (Transform* child : transform().children()) out.push_back(space.InverseTransformPoint(child->position()));
    return out;
}

// The mesh as it stands becomes the rest shape, so a recalculation on a bent mesh starts from the
// bend.
void WarpPointDeform::CalculateWeights() {
    if (!isDirty) return;
    if (!target) throw EngineError("");
    std::vector<Vector3> points = GetLocalPoints();
    if (points.empty()) throw EngineError("");
    const std::vector<Vector3>& vertices = target->mesh().Vertices();
    const int n = static_cast<int>(vertices.size());
    const int m = static_cast<int>(points.size());
    std::vector<float> weights(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    for (int i = 0; i < n; ++i) {
        float* row = &weights[static_cast<std::size_t>(i) * static_cast<std::size_t>(m)];
        for (int j = 0; j < m; ++j) {
            float d = glm::distance(points[j], vertices[i]);
            // Distances 1 and 3 with power 1 give weights 1 and 1/3, which DeformMesh divides by
            // their sum 4/3 into shares of 0.75 and 0.25. Moving the nearer point by 4 then moves
            // the vertex by 3 at multiplier 1.
            float w = 1.0f / std::pow(d, power);
            if (!std::isfinite(w)) {
                // The vertex sits on this control point (1 / 0): it follows that point alone,
                // which is where the weighted mean tends as the distance shrinks.
                std::fill(row, row + m, 0.0f);
                row[j] = 1.0f;
                break;
            }
            row[j] = w;
        }
    }
    weights_ = std::move(weights);
    vertexCount_ = n;
    pointCount_ = m;
    originalPointsPositions = std::move(points);
    originalVertices = vertices;
    isDirty = false;
}

void WarpPointDeform::DeformMesh() {
    if (!target) return;
    std::vector<Vector3> points = GetLocalPoints();
    Mesh& mesh = target->mesh();
    std::vector<Vector3> vertices = mesh.Vertices();
    // Weights of another rest state would read past their rows: wait for the next calculation.
    if (static_cast<int>(vertices.size()) != vertexCount_ || static_cast<int>(points.size()) != pointCount_ ||
        originalVertices.size() != vertices.size())
        return;
    for (int i = 0; i < vertexCount_; ++i) {
        Vector3 displacement(0);
        float total = 0;
        for (int j = 0; j < pointCount_; ++j) {
            float w = Weight(i, j);
            displacement += w * (points[j] - originalPointsPositions[j]);
            total += w;
        }
        // No weight at all (every distance overflowed): the vertex keeps its rest place.
        vertices[i] = total > 0 ? originalVertices[i] + displacement * multiplier / total : originalVertices[i];
    }
    mesh.SetVertices(std::move(vertices));
    if (recalculateNormalsOnDeform) mesh.RecalculateNormals();
}

// Returns the fresh comparison, not the flag: setting isDirty by hand lets the next
// CalculateWeights run but does not make Update call it.
bool WarpPointDeform::IsDirty() {
    bool changed = (target && target->mesh().VertexCount() != static_cast<int>(originalVertices.size())) ||
                   transform().childCount() != static_cast<int>(originalPointsPositions.size());
    if (changed) isDirty = true;
    return changed;
}

void WarpPointDeform::Start() {
    if (calculateWeightsOnStart) CalculateWeights();
}

void WarpPointDeform::Update() {
    // Comes before the deformation, which would skip this frame if the counts no longer matched.
    if (IsDirty() && autoRecalculateWeights) CalculateWeights();
    if (deformMeshOnUpdate) DeformMesh();
}

} // namespace Orvane
