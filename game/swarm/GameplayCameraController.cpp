#include "game/swarm/GameplayCameraController.h"

#include "framework/helpers/FPSDisplay.h"

#include <algorithm>

void GameplayCameraController::OnGameStateFixedUpdate() {
    CameraController* cam = cameraController.Get();
    SwarmController* s = swarm.Get();
    if (!cam || !s) return;  // the injection has reported what is missing
    if (!inited) {
        // The swarm starts at the world origin, so the offset is where the camera starts.
        cam->SetPos(offset);
        inited = true;
    }
    const SwarmSurvey survey = s->Survey();
    const engine::Vector3 centre = survey.centre;
    const float span = survey.Span();
    Orvane::Helpers::FPSDisplay::AddOrReplaceValue("Span", span, 1);
    float k = std::clamp((span - 4) / 6, 0.0f, 1.0f);
    float m = 1 + 0.5f * k;
    cam->SetTargetPos(centre + offset * m);
    cam->LookAt(centre + lookAtOffset);
}

void GameplayCameraController::DeclareInjection(engine::Injections<GameplayCameraController>& i) {
    i.Field("cameraController", &GameplayCameraController::cameraController)
        .Field("swarm", &GameplayCameraController::swarm);
}
