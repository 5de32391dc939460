#pragma once
// Plays one-shot particle effects by name from per-name pools of clones, and takes every clone
// back by itself once its effect has finished.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "framework/effects/RawPool.h"

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane {

/// One effect the component offers: a name and the template it clones.
struct ParticleSystemDefinition {
    /// The effect's template; its root must carry a ParticleSystem.
    engine::TemplateRef particleSystem;
    /// The name callers spawn it by, compared exactly.
    std::string name;

    static void Describe(engine::StructFields<ParticleSystemDefinition>& f);
};

/// Spawns clones of named particle templates under its own object and returns each to its pool
/// in the first frame it finds the effect no longer alive (a looping effect never returns).
/// Spawning is valid from the component's first frame on. Frame thread only.
class EasyEffects : public engine::Component {
public:
    /// A clone handed out and not yet finished.
    struct RunningPS {
        engine::Ref<engine::GameObject> ps;
        std::string name;
    };

    /// The effects offered, in order (scene data).
    std::vector<ParticleSystemDefinition> definitions;

    /// Places an idle or new clone of `name` at `position` with `rotation`, parented to this object
    /// (its scale untouched), activates it and plays it with its children. EngineError "No particle
    /// system definition <name>" or "No particle system pool named <name>"; nothing changes then.
    engine::ParticleSystem& Spawn(const std::string& name, const engine::Vector3& position,
                                  const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0));
    /// Spawn at centre + a random unit direction × a random factor in [0, 1] × radius (so effects
    /// gather towards the centre).
    engine::ParticleSystem& SpawnInSphere(const std::string& name, const engine::Vector3& centre, float radius,
                                          const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0));
    /// Spawn at centre + a random unit direction × radius.
    engine::ParticleSystem& SpawnOnSphere(const std::string& name, const engine::Vector3& centre, float radius,
                                          const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0));
    /// Spawn at the box centre + random offsets within ± the extents, drawn x, y, z.
    engine::ParticleSystem& SpawnInBox(const std::string& name, const engine::Bounds& box,
                                       const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0));

    /// The EasyEffects on the active scene object `name`, searched afresh. EngineError "No EasyEffects
    /// named <name>" or "No EasyEffects component on <name>".
    static EasyEffects& FindInstance(const std::string& name);

    /// The effects handed out and not yet finished, oldest first.
    const std::list<RunningPS>& RunningInstances() const { return runningInstances; }
    /// Idle clones in the pool of `name` (0 for a name without a pool).
    int IdleCount(const std::string& name) const;

    /// Set-up: one pool per definition. EngineError "No particle system in $<name>" for a template
    /// without a particle system, ArgumentOutOfRange for a repeated name; either ends the set-up.
    /// A looping template is warned about and pooled all the same.
    void Start() override;
    /// Returns every finished effect to its pool, in list order.
    void Update() override;

private:
    engine::GameObject& GetInstance(const std::string& name);
    engine::GameObject* GetEffectPrefab(const std::string& name);

    std::list<RunningPS> runningInstances;
    std::unordered_map<std::string, RawPool<engine::Ref<engine::GameObject>>> pools;
};

} // namespace Orvane
