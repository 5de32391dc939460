#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

#include <vector>

namespace engine {

Camera* Camera::Main(Engine& engine) {
    // Which cameras the scenes hold changes only with the hierarchy, whose version never repeats
    // (across engines too): the walk over every object, ten thousand balls among them, is
    // repeated only then. Being marked and enabled is read afresh each time.
    static std::uint64_t version = 0;
    static std::vector<Ref<Camera>> cameras;
    if (engine.hierarchyVersion() == 0 || engine.hierarchyVersion() != version) {
        cameras.clear();
        for (Camera* c : engine.sceneManager().FindObjectsOfType<Camera>()) cameras.emplace_back(c);
        version = engine.hierarchyVersion();
    }
    for (const auto& ref : cameras)
        if (Camera* c = ref.Get(); c && c->isMain && c->enabled()) return c;
    return nullptr;
}

Camera* Camera::main() {
    Engine* e = Engine::TryCurrent();
    return e ? Main(*e) : nullptr;
}

Vector2 Camera::ScreenSize() const {
    const RenderModule* m = engine().FindModule<RenderModule>();
    return m ? m->ScreenSize() : RenderModule::HEADLESS_SCREEN_SIZE;
}

float Camera::aspect() const { return View().Aspect(); }

CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.pixelSize = ScreenSize();
    return v;
}

Background Camera::GetBackground() const {
    Background b;
    b.mode = clearFlags == ClearFlags::Sky ? Background::Mode::SkyGradient : Background::Mode::SolidColor;
    b.color = backgroundColor;
    b.skyTop = skyTop;
    b.skyBottom = skyBottom;
    return b;
}

} // namespace engine
