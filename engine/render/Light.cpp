/*
 * Picks the first enabled Light in the order the scene manager lists them, and copies a light's
 * settings into a plain struct.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Light* Light::Main(Engine& engine) {
    for (Light* l : engine.sceneManager().FindObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

DirectionalLight Light::Describe() const {
    DirectionalLight d;
    // Set without checking the component, so choose the light through Main first.
    d.enabled = true;
    d.direction = transform().forward();
    d.color = color;
    d.intensity = intensity;
    d.shadows = shadows;
    d.shadowStrength = shadowStrength;
    d.shadowDistance = shadowDistance;
    return d;
}

} // namespace engine
