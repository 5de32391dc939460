#pragma once
// The pointer in the 2D world: where a screen point lands on the plane of the 2D physics as the
// main camera sees it, and which 2D collider lies there.
#include "engine/core/Math.h"

#include <optional>

namespace engine {

class Engine;
class GameObject;

/// The point (x, y) where the main camera's ray through the screen point (pixels, y down) meets the
/// world plane z = 0, the plane the 2D bodies move in; nothing without a main camera or when the
/// ray runs parallel to the plane or away from it.
std::optional<Vector2> ScreenToWorldPlane2D(Engine& engine, const Vector2& screen);

/// The object of the top-most 2D collider (the one placed last) under the screen point, or
/// nullptr. Never adds 2D physics to an engine that has none. Valid for this call only.
GameObject* Collider2DTargetAt(Engine& engine, const Vector2& screen);

} // namespace engine
