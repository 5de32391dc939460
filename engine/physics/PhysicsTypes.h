/*
 * Declares the registration entry point and gives RigidbodyConstraint its data names, through
 * which the registry can read a list of constraints.
 */
#pragma once
// Registration of the 3D physics components with the type registry.
#include "engine/data/FieldTraits.h"
#include "engine/physics/Rigidbody.h"

#include <string_view>
#include <utility>

namespace engine {

/// Registers Rigidbody, the colliders and ContactLogger; idempotent.
void RegisterPhysicsTypes();

// Single axes and combined values share one table and may be mixed in a list: Rigidbody::Awake ORs
// the entries, so FREEZE_POSITION beside FREEZE_POSITION_X adds nothing new.
template <> struct EnumTraits<RigidbodyConstraint> {
    static constexpr std::pair<std::string_view, RigidbodyConstraint> members[] = {
        {"FREEZE_POSITION_X", RigidbodyConstraint::FREEZE_POSITION_X},
        {"FREEZE_POSITION_Y", RigidbodyConstraint::FREEZE_POSITION_Y},
        {"FREEZE_POSITION_Z", RigidbodyConstraint::FREEZE_POSITION_Z},
        {"FREEZE_ROTATION_X", RigidbodyConstraint::FREEZE_ROTATION_X},
        {"FREEZE_ROTATION_Y", RigidbodyConstraint::FREEZE_ROTATION_Y},
        {"FREEZE_ROTATION_Z", RigidbodyConstraint::FREEZE_ROTATION_Z},
        {"FREEZE_POSITION", RigidbodyConstraint::FREEZE_POSITION},
        {"FREEZE_ROTATION", RigidbodyConstraint::FREEZE_ROTATION},
        {"FREEZE_ALL", RigidbodyConstraint::FREEZE_ALL},
    };
};

} // namespace engine
