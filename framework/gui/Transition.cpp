#include "framework/gui/Transition.h"

#include "engine/core/Engine.h"

namespace Orvane::GameStateManagement::Transitions {

void Transition::StartAnimation() {
    PrepareAnimation();
    _playing = true;
    timer = delay;
}

void Transition::StopAnimation() {
    _playing = false;
    timer = 0;
}

void Transition::Start() {
    if (prepareOnStart) PrepareAnimation();
}

void Transition::Update() {
    if (!_playing || timer < 0) return;
    timer -= engine().time().deltaTime();
    // A paused game (frame time 0) never takes the timer below zero, so the transition waits.
    if (timer < 0) Animate();
}

} // namespace Orvane::GameStateManagement::Transitions
