/*
 * Projects world points into a canvas's design units, walks child paths one name at a time and
 * shapes a half-sine bump, keeping no state between calls.
 */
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
    // A scale that is not positive counts as 1, which avoids dividing by zero. At scale 2, pixel
    // (960, 540) becomes (480, 270).
    return engine::Vector2(p.x, p.y) / (scale > 0 ? scale : 1.0f);
}

engine::Transform* Find(const engine::Transform& root, std::string_view path) {
    const engine::Transform* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        // For "Menu/Panel" the first pass leaves "Panel", the second an empty path that ends the
        // loop. An empty path from the start yields the root itself.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<engine::Transform*>(at);
}

float Bump(float t, float length) {
    if (length <= 0 || t <= 0 || t >= length) return 0;
    return std::sin(3.14159265f * t / length);
}

} // namespace FeelUI
