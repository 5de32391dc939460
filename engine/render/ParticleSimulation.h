#pragma once
// The simulation behind a particle system, free of scene objects: it runs the same with or
// without a display, because effect pools decide on IsAlive().
#include "engine/render/FrameData.h"
#include "engine/render/ParticleSettings.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Every setting of one particle system.
struct ParticleSettings {
    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    /// How the particles are drawn over the scene.
    BlendMode blend = BlendMode::Alpha;
};

/// One live particle. In local simulation space its position and velocity are in the system's
/// local space; in world space, in the world.
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color color{1, 1, 1, 1};
};

/// Emission, ageing and motion of one system's particles.
class ParticleSimulation {
public:
    /// Starts emitting. A stopped system starts a fresh cycle; one that was told to stop emitting
    /// starts a fresh cycle and keeps its live particles; a playing one goes on unchanged.
    void Play();
    /// Stops emitting; with `clear` the particles go too and the system is stopped at once,
    /// otherwise it stays playing until its last particle dies.
    void Stop(bool clear);
    /// Removes every particle; emission goes on.
    void Clear();
    /// Advances `dt` seconds of game time with the system's object placed by `localToWorld`.
    void Step(float dt, const ParticleSettings& settings, const Matrix4& localToWorld);
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count, const ParticleSettings& settings, const Matrix4& localToWorld);

    /// Emitting, or some particle still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    /// From Play until stopped with clearing, or until nothing is emitting and no particle is left.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float Time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    /// The particles as camera-facing quads in world space, appended to `out`.
    void AppendQuads(const ParticleSettings& settings, const Matrix4& localToWorld, std::vector<ParticleQuad>& out) const;

    /// Restarts the random stream (the component seeds it from its object's id, so a system's
    /// particles never draw from the engine's generator and leave the game's random draws alone).
    void Seed(std::uint32_t seed) { rng_ = seed ? seed : 0x9e3779b9u; }

private:
    float Random01();
    float Draw(const MinMaxFloat& v) { return v.min + (v.max - v.min) * Random01(); }
    void EmitOne(const ParticleSettings& s, const Matrix4& localToWorld);
    void AdvanceEmission(float dt, const ParticleSettings& s, const Matrix4& localToWorld);

    std::vector<Particle> particles_;
    std::vector<int> burstsFired_;
    float time_ = 0;
    float delay_ = 0;
    float pending_ = 0; // fraction of a particle owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    bool delayDrawn_ = false;
    std::uint32_t rng_ = 0x9e3779b9u;
};

/// Gravity of the world for particles, in units per second squared.
inline constexpr float PARTICLE_GRAVITY = 9.81f;

} // namespace engine
