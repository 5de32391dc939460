/*
 * Polls the finish sequence each frame and turns what it sees into sounds and a single camera
 * shake. phase_ only moves forward, and each earlier phase returns before the pin loop, so pins
 * are tested from the frame after the boom. The poses stored when the charge starts are the
 * reference those tests measure against. While no finish controller is found, nothing advances.
 */
#include "game/feel/FinishFeel.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shake.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/FeelSounds.h"
#include "game/swarm/FinishSequenceController.h"
#include "game/swarm/GiantPin.h"

#include <glm/geometric.hpp>

namespace {

void PlaySound(const char* name, float volume = 1) {
    if (FeelSounds* sounds = FeelSounds::Find()) sounds->Play(name, volume);
}

// The clone of `prefab` that the finish put in the scene, found by the template's name.
engine::GameObject* CloneOf(const engine::TemplateRef& prefab, engine::SceneManager& scenes) {
    const engine::GameObject* root = prefab.root.Get();
    return root ? scenes.FindObjectByName(root->name()) : nullptr;
}

} // namespace

void FinishFeel::Update() {
    auto& scenes = engine().sceneManager();
    auto* finish = finish_.Get(engine());
    if (!finish) return;
    switch (phase_) {
    case 0:
        // Looking up a name walks every object: ten times a second is enough to see the arrow.
        searchIn_ -= engine().time().unscaledDeltaTime();
        if (searchIn_ > 0) return;
        searchIn_ = 0.1f;
        if (engine::GameObject* arrow = CloneOf(finish->arrowPrefab, scenes)) {
            arrow_ = arrow;
            // Looked up once, together with the arrow; the later phases rely on this handle alone.
            giantBall_ = CloneOf(finish->giantBallPrefab, scenes);
            phase_ = 1;
        }
        return;
    // An arrow that was destroyed counts as gone, just like one that was switched off.
    case 1:
        // The arrow goes the moment the charge starts (half a second after the tap).
        if (arrow_ && arrow_->activeInHierarchy()) return;
        PlaySound("shot-charge");
        phase_ = 2;
        pins_.clear();
        // Poses are copied before the ball gets going, so a later difference means the pin was
        // disturbed.
        for (GiantPin* pin : scenes.FindObjectsOfType<GiantPin>(true))
            pins_.push_back({engine::Ref<GiantPin>(pin), pin->transform().position(), pin->transform().up(), false});
        return;
    case 2: {
        engine::GameObject* ball = giantBall_.Get();
        // A ball that was not found or no longer exists counts as shot, so the sequence cannot
        // stall here.
        bool shot = !ball;
        if (ball) {
            auto* trail = ball->GetComponentInChildren<engine::ParticleSystem>(true);
            shot = ball->GetComponent<engine::Rigidbody>() || (trail && trail->gameObject().activeInHierarchy());
        }
        if (!shot) return;
        PlaySound("shot-boom");
        phase_ = 3;
        return;
    }
    default: break;
    }
    for (PinStart& p : pins_) {
        GiantPin* pin = p.pin.Get();
        if (!pin || p.hit) continue;
        const engine::Transform& t = pin->transform();
        const bool moved = glm::length(t.position() - p.position) > hitDistance;
        // For unit vectors a dot product of 0.995 is a lean of about 5.7 degrees. This catches a
        // pin that tilts while its origin stays within hitDistance.
        const bool tipped = glm::dot(t.up(), p.up) < 0.995f;
        if (!moved && !tipped) continue;
        p.hit = true;
        PlaySound("pin-knock");
        // The count rises only when a camera was there to shake, so without one the next pin hit
        // tries again.
        if (shakes_ == 0 && !FeelSettings::ReducedMotion(engine()))
            if (engine::Camera* camera = engine::Camera::Main(engine())) {
                engine::ShakePosition(camera->transform(), shakeDuration, shakeStrength, 18, 90, false, true);
                ++shakes_;
            }
    }
}
