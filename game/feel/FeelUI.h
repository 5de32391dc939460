#pragma once
// Small helpers the feel's interface components share: child lookups and the screen point of a
// world position in a canvas's design units.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <optional>
#include <string_view>

namespace FeelUI {

/// The descendant of `root` at `path`, names separated by '/' ("Menu/Panel"), inactive ones
/// included; nullptr when a step is missing.
engine::Transform* Find(const engine::Transform& root, std::string_view path);

/// The component T on the descendant at `path` ("Menu/Resume") of `root`, or nullptr.
template <class T> T* ChildComponent(const engine::GameObject& root, std::string_view path) {
    engine::Transform* t = Find(root.transform(), path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

/// Where `world` appears on screen in the design units of the canvas above `element` (y down),
/// or nothing when there is no main camera or the point is behind it.
std::optional<engine::Vector2> WorldToCanvas(const engine::GameObject& element, const engine::Vector3& world);

/// The smooth rise and fall of a bump: 0 at t = 0 and t = length, 1 half way.
float Bump(float t, float length);

} // namespace FeelUI
