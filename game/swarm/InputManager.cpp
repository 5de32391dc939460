#include "game/swarm/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"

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
        // Scaled by the screen width so the feel does not depend on the resolution.
        float width = static_cast<float>(std::max(1, input.ScreenWidth()));
        value_ = engine().time().deltaTime() * (x - prev) / width;
        prev = x;
    } else {
        value_ = 0;
    }
}
