#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

namespace engine {

Camera* Camera::Main(Engine& engine) {
    for (Camera* c : engine.sceneManager().FindObjectsOfType<Camera>())
        if (c->isMain && c->enabled()) return c;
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
