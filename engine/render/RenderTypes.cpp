/*
 * Binds the renderer's components to the type names and field keys used in data files. Each
 * Register call starts a chain that ties a key to a member pointer, so the member's type selects
 * the traits that convert it. The enum names and the traits from RenderFields.h must therefore be
 * visible before the registrations.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/render/TextMesh.h"

// Specialised at file scope ahead of RegisterRenderTypes, because registering clearFlags needs
// these names; a specialisation that came after its first use would be ill-formed.
template <> struct engine::EnumTraits<engine::Camera::ClearFlags> {
    using F = engine::Camera::ClearFlags;
    static constexpr std::pair<std::string_view, F> members[] = {{"SolidColor", F::SolidColor}, {"Sky", F::Sky}};
};

namespace engine {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("skyTop", &Camera::skyTop)
        .Field("skyBottom", &Camera::skyBottom)
        .Field("isMain", &Camera::isMain);
    // The key is "mesh" although the member is sharedMesh; the value goes through the mesh traits,
    // so data gives a built-in shape's name or null.
    r.Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);
    // The filter is required because RenderModule::BuildFrame takes the mesh from it and skips a
    // renderer that has no filter or whose filter has no mesh.
    r.Register<MeshRenderer>("MeshRenderer")
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Requires<MeshFilter>();
    r.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("ambientColor", &Light::ambientColor);
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("blend", &ParticleSystem::blend);
    // Only characterSize and fontSize pass a range along with their member.
    r.Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize, TextMesh::CHARACTER_SIZE_RANGE)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("fontSize", &TextMesh::fontSize, TextMesh::FONT_SIZE_RANGE);
}

} // namespace engine
