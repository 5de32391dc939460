#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class F> bool ParticleSystem::ForEachWithChildren(F&& f) const {
    // This system first (an inactive object still answers for itself), then the systems on the
    // active objects below it, in hierarchy order; `f` returns false to stop. Allocates nothing:
    // the effect pools ask every frame.
    if (!f(const_cast<ParticleSystem&>(*this))) return false;
    return gameObject().VisitTree(false, [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && p != this && !f(*p)) return false;
        return true;
    });
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        sim_.Play();
        return;
    }
    ForEachWithChildren([](ParticleSystem& p) { p.sim_.Play(); return true; });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    const bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    if (!withChildren) {
        sim_.Stop(clear);
        return;
    }
    ForEachWithChildren([clear](ParticleSystem& p) { p.sim_.Stop(clear); return true; });
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        sim_.Clear();
        return;
    }
    ForEachWithChildren([](ParticleSystem& p) { p.sim_.Clear(); return true; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return sim_.IsAlive();
    // Stopping early means some system is alive.
    return !ForEachWithChildren([](ParticleSystem& p) { return !p.sim_.IsAlive(); });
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
