#pragma once
// Registration of the renderer's component types.

namespace engine {

/// Registers Camera, MeshFilter, MeshRenderer, Light, ParticleSystem and TextMesh; idempotent.
void RegisterRenderTypes();

} // namespace engine
