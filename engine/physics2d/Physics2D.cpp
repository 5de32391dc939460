/*
 * Answers static 2D queries through the physics module of the current engine, which Of creates on
 * first use. The single-point query runs the full search and keeps the last entry, or nullptr when
 * nothing was found.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/internal/Box2DWorld.h"

namespace engine {

Collider2D* Physics2D::OverlapPoint(const Vector2& point, std::uint32_t layerMask) {
    auto found = Physics2DModule::Of(Engine::Current()).CollidersAt(point, layerMask);
    return found.empty() ? nullptr : found.back();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, std::uint32_t layerMask) {
    return Physics2DModule::Of(Engine::Current()).CollidersAt(point, layerMask);
}

Vector2 Physics2D::gravity() { return FromB2(Physics2DModule::Of(Engine::Current()).impl().world.GetGravity()); }

} // namespace engine
