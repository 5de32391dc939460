#pragma once
// FinishFeel: the sounds and the camera shake of the finish, read off the finish sequence.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/feel/SceneFind.h"

#include <vector>

class FinishSequenceController;
class GiantPin;

/// Follows the scene's FinishSequenceController from outside: when its aiming arrow goes away
/// after a tap the charge-up plays; when its giant ball gets going (a rigid body or its trail
/// switched on) the boom plays; when the first giant pin is hit (moved or tipped from where it
/// stood at the shot) the main camera shakes a little, unless the player asked for reduced
/// motion; every giant pin hit knocks once.
class FinishFeel : public engine::Component {
public:
    /// Length of the hit's shake in seconds (data: "shakeDuration").
    float shakeDuration = 0.4f;
    /// Its strength in world units (data: "shakeStrength").
    float shakeStrength = 0.35f;
    /// How far a giant pin moves before it counts as hit, in world units (data: "hitDistance").
    float hitDistance = 0.2f;

    /// Where the finish is: 0 waiting for the arrow, 1 aiming, 2 charging, 3 shot.
    int Phase() const { return phase_; }
    /// Shakes started (0 or 1 a run).
    int Shakes() const { return shakes_; }

    void Update() override;

private:
    FeelUI::SceneFind<FinishSequenceController> finish_;
    int phase_ = 0;
    float searchIn_ = 0;
    int shakes_ = 0;
    engine::Ref<engine::GameObject> arrow_;
    engine::Ref<engine::GameObject> giantBall_;
    struct PinStart {
        engine::Ref<GiantPin> pin;
        engine::Vector3 position{0};
        engine::Vector3 up{0, 1, 0};
        bool hit = false;
    };
    std::vector<PinStart> pins_;
};
