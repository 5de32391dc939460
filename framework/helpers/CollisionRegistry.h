#pragma once
// CollisionRegistry: keeps track of what its object touches, re-raises each contact notification as
// an event and answers polls (anything, layers, one collider, inside one trigger volume).
// Header-only: the helper library links no physics, and this needs none of its compiled code.
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/helpers/Event.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orvane::Helpers {

/// Put it on an object with colliders (or with a rigid body over them); the engine calls it on
/// every contact of that object during the physics step. Frame thread only.
class CollisionRegistry : public engine::Component {
public:
    /// The other colliders in collision contact now, each once (by identity). A collider removed
    /// from the scene without an end stays listed.
    std::vector<engine::Ref<engine::Collider>> currentColliders;
    /// The colliders this object overlaps as a trigger contact now, each once.
    std::vector<engine::Ref<engine::Collider>> currentTriggers;

    /// Raised after the collider joined currentColliders.
    Event<const engine::Collision&> OnEnterCollision;
    /// Raised after the collider left currentColliders.
    Event<const engine::Collision&> OnExitCollision;
    /// Raised before the collider joins currentTriggers.
    Event<engine::Collider&> OnEnterTrigger;
    /// Raised before the collider leaves currentTriggers.
    Event<engine::Collider&> OnExitTrigger;

    /// Some collision contact exists (trigger overlaps do not count).
    bool HasContactWithAnything() const { return !currentColliders.empty(); }

    /// Some collider in contact sits on an object whose layer L has bit (L mod 32) set in `layerMask`.
    bool HasContactWithLayerMask(std::int32_t layerMask) const {
        auto mask = static_cast<std::uint32_t>(layerMask);
        return std::any_of(currentColliders.begin(), currentColliders.end(), [mask](const auto& ref) {
            const engine::Collider* c = ref.Get();
            return c && (mask & (1u << (static_cast<unsigned>(c->gameObject().layer()) % 32u))) != 0;
        });
    }

    /// `c` is in collision contact. ArgumentOutOfRange when `c` is a trigger.
    bool HasContactWithCollider(const engine::Collider& c) const {
        if (c.isTrigger()) throw engine::ArgumentOutOfRange("c", "Provided collider is trigger and can't collide with anything");
        return Holds(currentColliders, c);
    }

    /// This object is inside trigger volume `c`. ArgumentOutOfRange when `c` is not a trigger.
    bool IsInTrigger(const engine::Collider& c) const {
        if (!c.isTrigger()) throw engine::ArgumentOutOfRange("c", "Provided collider is not a trigger");
        return Holds(currentTriggers, c);
    }

    void OnCollisionEnter(const engine::Collision& collision) override {
        if (const engine::Collider* other = collision.collider.Get()) Insert(currentColliders, *other);
        OnEnterCollision.Invoke(collision);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        Erase(currentColliders, collision.collider.Id());
        OnExitCollision.Invoke(collision);
    }
    // Trigger listeners see the set as it was before the notification.
    void OnTriggerEnter(engine::Collider& other) override {
        OnEnterTrigger.Invoke(other);
        Insert(currentTriggers, other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        engine::ObjectId id = other.Id();
        OnExitTrigger.Invoke(other);
        Erase(currentTriggers, id);
    }

private:
    using List = std::vector<engine::Ref<engine::Collider>>;
    static bool Holds(const List& list, const engine::Collider& c) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Id() == c.Id(); });
    }
    static void Insert(List& list, const engine::Collider& c) {
        if (!Holds(list, c)) list.emplace_back(const_cast<engine::Collider*>(&c));
    }
    static void Erase(List& list, engine::ObjectId id) {
        std::erase_if(list, [id](const auto& r) { return r.Id() == id; });
    }
};

/// Registers CollisionRegistry for scene data; idempotent.
inline void RegisterCollisionRegistryType() {
    engine::TypeRegistry::Instance().Register<CollisionRegistry>("CollisionRegistry");
}

} // namespace Orvane::Helpers
