#pragma once
// DisplayPolygonCollider2D: shows the first outline of the PolygonCollider2D on its object as a flat
// triangulated mesh, rebuilt whenever the outline changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <memory>
#include <optional>
#include <vector>

/// Needs a PolygonCollider2D, a MeshFilter and a MeshRenderer on the same object.
class DisplayPolygonCollider2D : public engine::Component {
public:
    /// The outline as of the last frame that looked at it; none before the first frame.
    std::optional<std::vector<engine::Vector2>> oldPoints;
    /// Given to the mesh renderer with every new mesh (scene data).
    std::shared_ptr<engine::Material> material;

    /// Builds a new mesh from the collider's current first path (local space, z = 0) and gives it
    /// to the mesh filter; the renderer gets `material`. Does nothing when a part is missing.
    void Generate();

    void Start() override;
    void Update() override;

private:
    bool IsDirty() const;
    const std::vector<engine::Vector2>* Outline() const;
};
