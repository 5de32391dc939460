#pragma once
// ParticleSystem: a component that emits, moves and draws particles. It simulates the same in
// headless runs; only the drawing is skipped.
#include "engine/core/Component.h"
#include "engine/render/ParticleSimulation.h"

#include <vector>

namespace engine {

enum class ParticleSystemStopBehavior {
    StopEmitting,         ///< no new particles; the live ones finish their lives
    StopEmittingAndClear, ///< no new particles and the live ones are removed
};

/// A particle system: the settings (main, emission, shape, colour and size over lifetime, blend)
/// are public fields. Its child systems are the particle systems on active objects below it.
/// Advances in Update by the frame's game time. Deactivating its object stops and clears it.
class ParticleSystem : public Component, public ParticleSettings {
public:
    /// Starts playing (with the child systems); see ParticleSimulation::Play.
    void Play(bool withChildren = true);
    /// Stops emitting, and with StopEmittingAndClear removes the particles too.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every particle (with the children's); emission goes on.
    void Clear(bool withChildren = true);
    /// Emitting or with live particles (this system or, with children, any child system).
    bool IsAlive(bool withChildren = true) const;
    /// Emits `count` particles now.
    void Emit(int count);

    /// From Play until it has stopped: stopped and cleared, or done emitting with no particle left.
    bool isPlaying() const { return sim_.IsPlaying(); }
    bool isEmitting() const { return sim_.IsEmitting(); }
    bool isStopped() const { return !sim_.IsPlaying(); }
    int particleCount() const { return static_cast<int>(sim_.Particles().size()); }
    /// Seconds into the current cycle.
    float time() const { return sim_.Time(); }
    /// The live particles, in the simulation space of `main`.
    const std::vector<Particle>& particles() const { return sim_.Particles(); }

    /// The live particles as world-space quads, appended to `out`.
    void AppendQuads(std::vector<ParticleQuad>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Calls `f` on this system, then on the systems of the active objects below it, until `f`
    /// returns false; returns false when it stopped early.
    template <class F> bool ForEachWithChildren(F&& f) const;
    ParticleSimulation sim_;
};

} // namespace engine
