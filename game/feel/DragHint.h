#pragma once
// DragHint: the first level's one-time "drag to steer" hint.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "game/flow/GameMessages.h"
#include "engine/core/Math.h"

/// Shows its children (a "Finger" that sweeps left and right, a "Label") until the player first
/// drags, then hides for good and records that in the preferences, so no later run shows it. A
/// player who already dismissed it never sees it: it hides itself at the start. A level that
/// ends before any drag (GameOverWin or GameOverFail) takes it away without remembering.
class DragHint : public MediatorMonoBehaviour {
public:
    /// Half the finger's sweep in design units (data: "sweep").
    float sweep = 120;
    /// Seconds of one sweep there and back (data: "period").
    float period = 1.6f;
    /// Pixels the held pointer must move before it counts as a drag (data: "dragPixels").
    float dragPixels = 12;

    /// The hint is on screen.
    bool Showing() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Hide(bool remember);
    void OnWin(GameMessages::GameOverWin&) { Hide(false); }
    void OnFail(GameMessages::GameOverFail&) { Hide(false); }

    float t_ = 0;
    engine::Vector2 fingerBase_{0};
    engine::Vector2 pressedAt_{0};
    bool tracking_ = false;
};
