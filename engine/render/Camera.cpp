#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

// Every camera there is, in templates too: a handful. Main() is asked several times a frame, and
// looking through these spares it a walk over every object (ten thousand balls) each time the
// hierarchy changes.
LiveList<Camera>& Cameras() {
    static LiveList<Camera> cameras;
    return cameras;
}

} // namespace

Camera::Camera() { Cameras().Add(*this); }

Camera::~Camera() { Cameras().Remove(*this); }

Camera* Camera::Main(Engine& engine) {
    // An object is active in the hierarchy only while it is in the tree of a loaded scene, so the
    // cameras that qualify are those a walk of the scenes would meet. Only their order takes a walk.
    Camera* candidate = nullptr;
    int candidates = 0;
    for (const Ref<Camera>& ref : Cameras().Items()) {
        Camera* c = ref.Get();
        if (!c || !c->attached() || !c->isMain || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        if (&c->engine() != &engine) continue;
        candidate = c;
        ++candidates;
    }
    if (candidates <= 1) return candidate;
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
