#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::SystemsWithChildren() const {
    std::vector<ParticleSystem*> all = gameObject().GetComponentsInChildren<ParticleSystem>();
    // An inactive object still answers for itself.
    if (all.empty() || all.front() != this) all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        sim_.Play();
        return;
    }
    for (ParticleSystem* p : SystemsWithChildren()) p->sim_.Play();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    const bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    if (!withChildren) {
        sim_.Stop(clear);
        return;
    }
    for (ParticleSystem* p : SystemsWithChildren()) p->sim_.Stop(clear);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        sim_.Clear();
        return;
    }
    for (ParticleSystem* p : SystemsWithChildren()) p->sim_.Clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return sim_.IsAlive();
    for (const ParticleSystem* p : SystemsWithChildren())
        if (p->sim_.IsAlive()) return true;
    return false;
}

void ParticleSystem::Emit(int count) { sim_.Emit(count, *this, transform().localToWorldMatrix()); }

void ParticleSystem::AppendQuads(std::vector<ParticleQuad>& out) const {
    sim_.AppendQuads(*this, transform().localToWorldMatrix(), out);
}

void ParticleSystem::Awake() {
    // A private stream per system, the same on every run with the same scene: the object's slot
    // and generation, spread out.
    ObjectId id = Id();
    sim_.Seed((id.index * 2654435761u) ^ (id.generation * 40503u) ^ 0x5bd1e995u);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) sim_.Play();
}

void ParticleSystem::OnDisable() { sim_.Stop(true); }

void ParticleSystem::Update() { sim_.Step(engine().time().deltaTime(), *this, transform().localToWorldMatrix()); }

} // namespace engine
