#pragma once
// Celebration: the confetti and the "Level complete" banner of a win, the calm "Try again" of a loss.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "game/flow/GameMessages.h"

/// On the first GameOverWin shows its child "Win" (its "Detail" text tells the giant pins
/// knocked) and plays `confetti` in front of the main camera; on the first GameOverFail shows
/// "Lose" instead. The banner slides in and fades up on real time, so it moves even when the
/// end screen stops the game's clock.
class Celebration : public MediatorMonoBehaviour {
public:
    /// Confetti played at a win (data: "confetti"); none plays nothing.
    engine::Ref<engine::ParticleSystem> confetti;
    /// Where the confetti bursts, in front of and above the main camera (data: "confettiOffset").
    engine::Vector3 confettiOffset{0, 3, 9};
    /// Seconds of the banner's entrance (data: "entrance").
    float entrance = 0.45f;

    /// 0 nothing yet, 1 won, -1 lost.
    int Outcome() const { return outcome_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnWin(GameMessages::GameOverWin&);
    void OnFail(GameMessages::GameOverFail&);
    void Show(const char* child);

    int outcome_ = 0;
    float shownFor_ = -1;
    engine::Vector2 restPosition_{0};
};
