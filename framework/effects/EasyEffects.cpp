/*
 * Plays particle effects by name with clones that are reused. Start builds a pool per definition
 * without cloning anything yet; Spawn takes an idle clone or lets the pool make one, places and
 * plays it, and notes it in runningInstances. Update walks that list and pushes finished clones
 * back to the pool of their name, which deactivates them. The sphere and box variants only compute
 * a position and then go through Spawn.
 */
#include "framework/effects/EasyEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Clone.h"

namespace Orvane {

void ParticleSystemDefinition::Describe(engine::StructFields<ParticleSystemDefinition>& f) {
    f.Field("particleSystem", &ParticleSystemDefinition::particleSystem).Field("name", &ParticleSystemDefinition::name);
}

void EasyEffects::Start() {
    runningInstances.clear();
    pools.clear();
    for (const ParticleSystemDefinition& definition : definitions) {
        engine::GameObject* prefab = definition.particleSystem.root.Get();
        engine::ParticleSystem* ps = prefab ? prefab->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!ps) throw engine::EngineError("No particle system in $" + definition.name);
        if (ps->main.looping)
            engine::Log::Warning("Particle system {} is looping, it will never return to EasyEffects pool", definition.name);
        // The pool's allocator outlives this loop, so it holds handles rather than pointers. Once
        // the template or this object is destroyed they read empty, the allocator gives an empty
        // handle, and GetInstance turns that into an error.
        engine::Ref<engine::GameObject> templateRoot(prefab);
        engine::Ref<engine::GameObject> self(&gameObject());
        RawPool<engine::Ref<engine::GameObject>> pool(
            [templateRoot, self]() -> engine::Ref<engine::GameObject> {
                // A plain clone at the template's own placement, with no parent, in this component's scene.
                if (!templateRoot || !self) return {};
                return engine::Ref<engine::GameObject>(&engine::CloneTree(*templateRoot, self->scene(), nullptr));
            },
            [](engine::Ref<engine::GameObject>& clone) {
                if (clone) clone->SetActive(false);
            });
        // Checked by hand because emplace would silently keep the first pool and drop this one.
        // Pools built for earlier definitions stay when this throws.
        if (pools.contains(definition.name))
            throw engine::ArgumentOutOfRange("key", "An item with the same key has already been added. Key: " + definition.name);
        pools.emplace(definition.name, std::move(pool));
    }
}

engine::GameObject* EasyEffects::GetEffectPrefab(const std::string& name) {
    for (const ParticleSystemDefinition& definition : definitions)
        if (definition.name == name) return definition.particleSystem.root.Get();
    throw engine::EngineError("No particle system definition " + name);
}

engine::GameObject& EasyEffects::GetInstance(const std::string& name) {
    auto it = pools.find(name);
    if (it == pools.end()) throw engine::EngineError("No particle system pool named " + name);
    RawPool<engine::Ref<engine::GameObject>>& pool = it->second;
    // An idle clone destroyed by someone else reads empty: it is gone from the pool.
    while (pool.Count() > 0)
        if (engine::Ref<engine::GameObject> idle = pool.Pop()) return *idle;
    // The stack is empty here, so this Pop runs the allocator. With a destroyed clone on top of a
    // live one, the loop above drops the first, returns the second and never gets here.
    engine::Ref<engine::GameObject> fresh = pool.Pop();
    if (!fresh) throw engine::EngineError("No particle system in $" + name);
    return *fresh;
}

engine::ParticleSystem& EasyEffects::Spawn(const std::string& name, const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
    // A name added to definitions after Start passes this check but has no pool yet, so
    // GetInstance throws instead.
    GetEffectPrefab(name);  // validates the name only
    engine::GameObject& clone = GetInstance(name);
    clone.transform().SetParent(&transform(), true);
    // Placed after parenting and before activation: a reused clone still has the placement of its
    // last effect and must not become active there.
    clone.transform().SetPositionAndRotation(position, rotation);
    clone.SetActive(true);
    auto* ps = clone.GetComponent<engine::ParticleSystem>();
    if (!ps) throw engine::EngineError("No particle system in $" + name);
    ps->Play(true);
    runningInstances.push_back({engine::Ref<engine::GameObject>(&clone), name});
    return *ps;
}

engine::ParticleSystem& EasyEffects::SpawnInSphere(const std::string& name, const engine::Vector3& centre, float radius,
                                                   const engine::Quaternion& rotation) {
    // Drawn into locals so that the direction comes before the factor, an order C++ leaves open
    // within one expression. With radius 4, a factor of 0.5 puts the effect 2 units from the
    // centre.
    engine::Vector3 direction = engine::Random::onUnitSphere();
    float factor = engine::Random::value();
    return Spawn(name, centre + direction * factor * radius, rotation);
}

engine::ParticleSystem& EasyEffects::SpawnOnSphere(const std::string& name, const engine::Vector3& centre, float radius,
                                                   const engine::Quaternion& rotation) {
    return Spawn(name, centre + engine::Random::onUnitSphere() * radius, rotation);
}

engine::ParticleSystem& EasyEffects::SpawnInBox(const std::string& name, const engine::Bounds& box,
                                                const engine::Quaternion& rotation) {
    // A centre x of 10 with an extent of 2 gives positions from 8 to 12.
    float x = engine::Random::Range(-box.extents.x, box.extents.x);
    float y = engine::Random::Range(-box.extents.y, box.extents.y);
    float z = engine::Random::Range(-box.extents.z, box.extents.z);
    return Spawn(name, box.center + engine::Vector3(x, y, z), rotation);
}

void EasyEffects::Update() {
    for (auto it = runningInstances.begin(); it != runningInstances.end();) {
        // Stepping on first keeps the walk valid, since erasing a list node invalidates only
        // iterators to that node.
        auto current = it++;
        engine::GameObject* clone = current->ps.Get();
        if (!clone) {
            // Destroyed while running: nothing is left to return.
            runningInstances.erase(current);
            continue;
        }
        auto* ps = clone->GetComponent<engine::ParticleSystem>();
        if (ps && ps->IsAlive(true)) continue;
        // Copied before the erase, which destroys the entry both values come from. A clone that
        // has lost its ParticleSystem also gets here and counts as finished.
        std::string name = current->name;
        engine::Ref<engine::GameObject> handle = current->ps;
        runningInstances.erase(current);
        if (auto pool = pools.find(name); pool != pools.end()) pool->second.Push(handle);
    }
}

int EasyEffects::IdleCount(const std::string& name) const {
    auto it = pools.find(name);
    // Clones destroyed while idle still count until GetInstance pops them.
    return it == pools.end() ? 0 : it->second.Count();
}

EasyEffects& EasyEffects::FindInstance(const std::string& name) {
    engine::GameObject* object = engine::Engine::Current().sceneManager().FindObjectByName(name);
    if (!object) throw engine::EngineError("No EasyEffects named " + name);
    auto* effects = object->GetComponent<EasyEffects>();
    if (!effects) throw engine::EngineError("No EasyEffects component on " + name);
    return *effects;
}

} // namespace Orvane
