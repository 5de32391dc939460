#include "engine/render/RenderModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

#include <cstdint>
#include <vector>

namespace engine {

RenderModule::RenderModule(std::unique_ptr<Renderer> renderer, std::unique_ptr<Window> window)
    : window_(std::move(window)), renderer_(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()) {}

// The renderer's GL objects go before the window's context.
RenderModule::~RenderModule() { renderer_.reset(); }

std::unique_ptr<RenderModule> RenderModule::Create(bool headless, const WindowOptions& options) {
    if (headless) return std::make_unique<RenderModule>(std::make_unique<NullRenderer>());
    auto window = std::make_unique<Window>(options);
    auto renderer = std::make_unique<GlRenderer>();
    Log::Info("Renderer: {} on the {} video driver", renderer->DriverInfo(), window->VideoDriver());
    return std::make_unique<RenderModule>(std::move(renderer), std::move(window));
}

TextureLibrary& RenderModule::Textures(const Engine& engine) {
    if (!textures_) textures_ = std::make_unique<TextureLibrary>(engine.config().dataDir);
    return *textures_;
}

Vector2 RenderModule::ScreenSize() const { return window_ ? window_->DrawableSize() : headlessSize_; }

const std::vector<RenderModule::DrawnRenderer>& RenderModule::Drawn(Engine& engine) {
    // Which renderers there are, and each one's filter, change only with the hierarchy: a
    // swarm's thousand renderers are paired with their filters once, not every frame. Handles, as
    // a renderer may still go between two versions; each frame resolves them (two table lookups
    // per renderer, a small part of the frame's build).
    const std::uint64_t version = engine.hierarchyVersion();
    if (version == 0 || version != drawnVersion_) {
        drawn_.clear();
        for (MeshRenderer* r : engine.sceneManager().FindObjectsOfType<MeshRenderer>())
            drawn_.push_back({r, r->GetComponent<MeshFilter>()});
        drawnVersion_ = version;
    }
    return drawn_;
}

const FrameData& RenderModule::BuildFrame(Engine& engine) {
    FrameData& f = frame_;
    f.items.clear();
    f.particles.clear();
    f.overlay.Clear();
    f.camera = CameraView();
    f.background = Background();
    f.light = DirectionalLight();
    f.ambient = Light().ambientColor;

    SceneManager& scenes = engine.sceneManager();
    if (Camera* cam = Camera::Main(engine)) {
        f.camera = cam->View();
        f.background = cam->GetBackground();
    }
    f.camera.pixelSize = ScreenSize();
    if (Light* light = Light::Main(engine)) {
        f.light = light->Describe();
        f.ambient = light->ambientColor;
    } else {
        f.light.enabled = false;
    }

    for (const DrawnRenderer& d : Drawn(engine)) {
        MeshRenderer* r = d.renderer.Get();
        if (!r || !r->enabled()) continue;
        const MeshFilter* filter = d.filter.Get();
        if (!filter || !filter->sharedMesh) continue;
        const Material& material = r->drawnMaterial();
        if (!material.textureFile.empty() && !material.texture) {
            // Loaded here, where the data folder is known, once: the library keeps the texture
            // and remembers a file that failed. Materials are made non-const; only this is filled in.
            const_cast<Material&>(material).texture = Textures(engine).Find(material.textureFile);
        }
        f.items.push_back({filter->sharedMesh.get(), &material, r->transform().localToWorldMatrix(), r->color,
                           r->castShadows});
    }
    for (TextMesh* t : scenes.FindObjectsOfType<TextMesh>()) {
        if (!t->enabled()) continue;
        t->Prepare(renderer_->Text());
        RenderItem item;
        if (t->MakeItem(item)) f.items.push_back(item);
    }
    // One batch per system; the quad lists live here so the batches' spans stay valid.
    std::size_t used = 0;
    for (ParticleSystem* p : scenes.FindObjectsOfType<ParticleSystem>()) {
        if (!p->enabled() || p->particleCount() == 0) continue;
        if (particleQuads_.size() <= used) particleQuads_.emplace_back();
        std::vector<ParticleQuad>& quads = particleQuads_[used++];
        quads.clear();
        p->AppendQuads(quads);
        f.particles.push_back({quads, p->blend, nullptr});
    }
    for (const OverlayDrawer& draw : overlayDrawers_) draw(engine, f.overlay);
    return f;
}

void RenderModule::DrawFrame(Engine& engine) {
    renderer_->Render(BuildFrame(engine));
    if (!renderer_->IsHeadless())
        for (const auto& draw : afterDraw_) draw(engine);
}

void RenderModule::Render(Engine& engine) {
    if (IsMinimized()) return;
    DrawFrame(engine);
    if (window_) window_->SwapBuffers();
}

void RenderModule::WriteScreenshot(Engine& engine, const std::string& path) {
    if (renderer_->IsHeadless()) throw InvalidOperation("A screenshot needs a window: this run is headless");
    DrawFrame(engine);
    WritePng(path, renderer_->Capture());
    Log::Info("Screenshot written to {}", path);
}

void TakeScreenshot(Engine& engine, const std::string& path) { engine.GetModule<RenderModule>().WriteScreenshot(engine, path); }

} // namespace engine
