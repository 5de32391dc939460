/*
 * Copies the shared material before the first write and again once sharedMaterial is pointed
 * elsewhere; drawing without one uses Materials::Default().
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Materials.h"

namespace engine {

Material& MeshRenderer::material() {
    if (!own_ || own_ != sharedMaterial) {
        own_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
        sharedMaterial = own_;
    }
    return *own_;
}

const Material& MeshRenderer::drawnMaterial() const { return sharedMaterial ? *sharedMaterial : *Materials::Default(); }

} // namespace engine
