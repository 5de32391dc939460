#include "game/swarm/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "framework/helpers/Maths.h"

void InputManager::Update() {
    const engine::Input& input = engine::InputModule::CurrentInput(engine());
    float x = input.MousePosition().x;
    if (input.GetMouseButtonDown(0)) {
        touching = true;
        start = prev = x;
    }
    if (!input.GetMouseButton(0)) {
        touching = false;
        value_ = 0;
    } else if (touching) {
        // Scaled by the screen width so the feel does not depend on the resolution. Every physics
        // step of the frame reads the value, so frame time × move alone would steer four times as
        // hard at 30 frames a second and a quarter as hard at 120 (and lose the frames that run no
        // step): the factor (tuned ÷ frame time)², exactly 1 at the 60 Hz the feel was tuned at,
        // makes it the finger's speed, the same steering for the same finger at any frame rate.
        float width = static_cast<float>(std::max(1, input.ScreenWidth()));
        const float dt = engine().time().deltaTime();
        const float rate = dt > 0 ? (1.0f / Maths::TUNED_FRAME_RATE) / dt : 0;
        value_ = dt * (x - prev) / width * (rate * rate);
        prev = x;
    } else {
        value_ = 0;
    }
}
