#include "game/swarm/Moving.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Moving::Start() {
    engine::Vector3 unit = axis.Unit();
    // Data with a zero axis is refused when read; one set by code stands still instead of
    // carrying NaN into the position.
    if (unit == engine::Vector3(0))
        engine::Log::Warning("Moving on '{}' has no axis to travel along; it stands still", gameObject().name());
    axis = unit;
    initialPos = transform().position();
    direction = direction < 0 ? -1 : 1;
    progress = initialProgress;
}

void Moving::Update() {
    progress += speed * engine().time().deltaTime() * static_cast<float>(direction);
    if (progress >= 1) {
        progress = 1;
        direction = -1;
    } else if (progress <= 0) {
        progress = 0;
        direction = 1;
    }
    transform().SetPosition(initialPos + axis * ((2 * progress - 1) * length * 0.5f));
}
