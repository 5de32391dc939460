/*
 * Follows a screen point through the main camera to the plane z = 0 and picks a 2D collider there.
 */
#include "engine/ui/WorldPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

std::optional<Vector2> ScreenToWorldPlane2D(Engine& engine, const Vector2& screen) {
    Camera* camera = Camera::Main(engine);
    if (!camera) return std::nullopt;
    Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    // Keeps the division below away from a direction.z of almost zero.
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + distance * direction.z = 0: origin.z -10 and direction.z 0.5 give 20. A
    // negative result lies behind the ray's origin.
    float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return std::nullopt;
    Vector3 p = ray.GetPoint(distance);
    return Vector2(p.x, p.y);
}

GameObject* Collider2DTargetAt(Engine& engine, const Vector2& screen) {
    Physics2DModule* physics = engine.FindModule<Physics2DModule>();
    if (!physics) return nullptr;
    std::optional<Vector2> at = ScreenToWorldPlane2D(engine, screen);
    if (!at) return nullptr;
    std::vector<Collider2D*> found = physics->CollidersAt(*at, 0xFFFFFFFFu);
    return found.empty() ? nullptr : &found.back()->gameObject();
}

} // namespace engine
