#pragma once
// Registration of the 2D physics components with the type registry.
#include "engine/data/FieldTraits.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <string_view>
#include <utility>

namespace engine {

/// Registers Rigidbody2D, CircleCollider2D, PolygonCollider2D and SpringJoint2D; idempotent.
void RegisterPhysics2DTypes();

template <> struct EnumTraits<RigidbodyType2D> {
    static constexpr std::pair<std::string_view, RigidbodyType2D> members[] = {
        {"DYNAMIC", RigidbodyType2D::DYNAMIC},
        {"KINEMATIC", RigidbodyType2D::KINEMATIC},
        {"STATIC", RigidbodyType2D::STATIC},
    };
};

} // namespace engine
