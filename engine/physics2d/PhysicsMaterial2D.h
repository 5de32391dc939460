#pragma once
// PhysicsMaterial2D: how 2D surfaces rub and bounce.
#include "engine/data/FieldTraits.h"

namespace engine {

/// Friction and bounciness of a 2D body's colliders; shared by value (data files give it inline).
struct PhysicsMaterial2D {
    float friction = 0.4f;   ///< 0 slides freely; usually 0..1
    float bounciness = 0.0f; ///< 0 no bounce, 1 keeps all the speed

    static void Describe(StructFields<PhysicsMaterial2D>& f) {
        f.Field("friction", &PhysicsMaterial2D::friction).Field("bounciness", &PhysicsMaterial2D::bounciness);
    }
    friend bool operator==(const PhysicsMaterial2D&, const PhysicsMaterial2D&) = default;
};

} // namespace engine
