/*
 * Copies a shared mesh before the first write, and again once sharedMesh is pointed away from
 * own_.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh& MeshFilter::mesh() {
    if (!HasOwnMesh()) {
        own_ = sharedMesh ? sharedMesh->Clone() : std::make_shared<Mesh>();
        sharedMesh = own_;
    }
    return *own_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    own_ = std::move(mesh);
    sharedMesh = own_;
}

} // namespace engine
