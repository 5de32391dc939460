#pragma once
// FinishSequenceController: the end of a level, from the merge into the giant ball to the shot.
#include "engine/core/Component.h"
#include "engine/data/FieldTraits.h"
#include "engine/inject/Injections.h"
#include "engine/routines/Routine.h"
#include "framework/gui/FullscreenInputTarget.h"
#include "framework/gui/NGUIFullscreenInputTarget.h"
#include "framework/states/responses/StateResponses.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/SwarmController.h"

/// On entering its state plays the finish as one routine: the swarm's balls slide on and fly in
/// batches into a giant ball at the scene's GiantBallPosition, growing it; an arrow swings until
/// a tap on the fullscreen input target; the giant ball charges and is shot along the arrow; 4 s
/// later GameOverWin goes to the bus. Fails with "No GiantBallPosition found" when the scene has
/// no marker.
class FinishSequenceController : public engine::Component,
                                 public Orvane::GameStateManagement::Responses::IGameStateEnterResponse,
                                 public Orvane::GameStateManagement::Responses::IGameStateUpdateResponse {
public:
    /// The giant ball: no rigid body (the shot adds one), an inactive particle object inside that
    /// the shot switches on.
    engine::TemplateRef giantBallPrefab;
    /// The aiming arrow; its +z is the direction of the shot.
    engine::TemplateRef arrowPrefab;
    /// The swarm whose balls are merged (injected).
    engine::Ref<SwarmController> swarm;
    /// The gameplay camera springs (injected); without them the camera stays as it is.
    engine::Ref<CameraController> camera;

    /// Starts a new run of the sequence.
    void OnGameStateEnter() override;
    /// Nothing: the routine does the work.
    void OnGameStateUpdate() override {}

    static void DeclareInjection(engine::Injections<FinishSequenceController>& i);

private:
    engine::Routine PlaySequence();
    /// Whether the scene's fullscreen input target saw a press this frame.
    bool PressedThisFrame();
    /// 2 for no balls up to 8 for 140 or more, linear between.
    static float CalculateFinalBallScale(int ballsToJoinCount);
    /// 7 for one ball (or none) up to 20 for 160 or more, linear between.
    static float CalculateBallMass(int ballsJoined);

    engine::Ref<Orvane::Helpers::NGUIFullscreenInputTarget> widgetTarget_;
    engine::Ref<Orvane::Helpers::FullscreenInputTarget> canvasTarget_;
    bool warnedNoTarget_ = false;
};
