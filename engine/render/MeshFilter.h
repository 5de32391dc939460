#pragma once
// MeshFilter: which mesh an object shows.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Holds a mesh, usually shared with other objects (a built-in shape). Writing goes through
/// mesh(), which first gives this filter a private copy, so a shared mesh is never changed by
/// one object.
class MeshFilter : public Component {
public:
    /// The mesh drawn; shared, never written through this pointer.
    std::shared_ptr<const Mesh> sharedMesh;

    /// This filter's own mesh, copied from sharedMesh on the first call (an empty mesh when there
    /// is none); sharedMesh then points at the copy. Valid while the filter keeps it.
    Mesh& mesh();
    /// Gives the filter `mesh` as its own (it may be changed through mesh() without a copy).
    void SetMesh(std::shared_ptr<Mesh> mesh);
    /// True when sharedMesh is this filter's own copy.
    bool HasOwnMesh() const { return own_ && own_ == sharedMesh; }

private:
    std::shared_ptr<Mesh> own_;
};

} // namespace engine
