#include "game/feel/FeelUI.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILayout.h"

#include <cmath>

namespace FeelUI {

std::optional<engine::Vector2> WorldToCanvas(const engine::GameObject& element, const engine::Vector3& world) {
    engine::Camera* camera = engine::Camera::Main(engine::Engine::Current());
    if (!camera) return std::nullopt;
    engine::Vector3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0) return std::nullopt;
    const float scale = engine::UILayout::ScaleFactor(element);
    return engine::Vector2(p.x, p.y) / (scale > 0 ? scale : 1.0f);
}

float Bump(float t, float length) {
    if (length <= 0 || t <= 0 || t >= length) return 0;
    return std::sin(3.14159265f * t / length);
}

} // namespace FeelUI
