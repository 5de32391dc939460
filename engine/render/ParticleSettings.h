#pragma once
// The settings of a particle system as plain records, readable from data files: main settings,
// emission, shape, colour and size over lifetime.
#include "engine/core/Math.h"
#include "engine/data/FieldTraits.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

/// A number that is either constant (min == max) or drawn uniformly from [min, max].
/// In data: a number, or [min, max].
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    friend bool operator==(const MinMaxFloat&, const MinMaxFloat&) = default;
};

/// A colour that is either constant or blended at random between two colours.
/// In data: a colour, or {"min": colour, "max": colour}.
struct MinMaxColor {
    Color min{1, 1, 1, 1};
    Color max{1, 1, 1, 1};
    MinMaxColor() = default;
    MinMaxColor(const Color& constant) : min(constant), max(constant) {}
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
};

enum class SimulationSpace {
    Local, ///< particles move with the system's object
    World, ///< particles stay where they were emitted
};

/// How long the system runs, what its particles start as, and how many there may be.
struct ParticleMain {
    /// Seconds of one cycle of emission.
    float duration = 5;
    /// Start a new cycle when one ends (such a system is alive until stopped).
    bool looping = true;
    /// Seconds from Play to the first emission.
    MinMaxFloat startDelay{0};
    /// Seconds a particle lives.
    MinMaxFloat startLifetime{5};
    /// World units per second along the shape's emission direction.
    MinMaxFloat startSpeed{5};
    /// Side of a particle's quad in world units.
    MinMaxFloat startSize{1};
    static constexpr Range START_SIZE_RANGE{0, 10000};
    /// Turn of the quad in degrees.
    MinMaxFloat startRotation{0};
    MinMaxColor startColor;
    /// Multiplies the world gravity (9.81 units/s² down); 0 for none.
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    /// Emission stops while this many particles live.
    int maxParticles = 1000;
    /// Each live particle costs memory: a bound keeps a typo from taking gigabytes.
    static constexpr Range MAX_PARTICLES_RANGE{0, 100000};
    /// Play each time the object becomes active and the system enabled.
    bool playOnAwake = true;
    /// Speeds the whole simulation up (2) or down (0.5).
    float simulationSpeed = 1;
    static constexpr Range SIMULATION_SPEED_RANGE{0, 100};

    static void Describe(StructFields<ParticleMain>& f);
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    MinMaxFloat count{30};
    static constexpr Range COUNT_RANGE{0, 100000};
    /// How many times it fires per cycle, `repeatInterval` seconds apart.
    int cycles = 1;
    static constexpr Range CYCLES_RANGE{0, 1000};
    float repeatInterval = 0.01f;
    /// Chance 0..1 that each firing happens.
    float probability = 1;

    static void Describe(StructFields<ParticleBurst>& f);
};

struct ParticleEmission {
    bool enabled = true;
    /// Particles per second, spread evenly.
    MinMaxFloat rateOverTime{10};
    static constexpr Range RATE_OVER_TIME_RANGE{0, 100000};
    std::vector<ParticleBurst> bursts;

    static void Describe(StructFields<ParticleEmission>& f);
};

enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box };

/// Where particles start and which way they fly, in the system's local space.
struct ParticleShape {
    /// Off: every particle starts at the centre and flies in a random direction.
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    /// Sphere, hemisphere and the cone's base.
    float radius = 1;
    static constexpr Range RADIUS_RANGE{0, 100000};
    /// 0 emits from the surface only, 1 from the whole volume.
    float radiusThickness = 1;
    /// Cone: degrees between the +z axis and the cone's side.
    float angle = 25;
    /// Box: size along each axis.
    Vector3 boxSize{1, 1, 1};

    static void Describe(StructFields<ParticleShape>& f);
};

struct ColorKey {
    /// 0 at birth .. 1 at death.
    float time = 0;
    Color color{1, 1, 1, 1};
    static void Describe(StructFields<ColorKey>& f);
};

struct CurveKey {
    float time = 0;
    float value = 1;
    static void Describe(StructFields<CurveKey>& f);
};

/// Multiplies each particle's colour by a gradient over its life (keys by time, blended linearly).
struct ParticleColorOverLifetime {
    bool enabled = false;
    std::vector<ColorKey> color;
    static void Describe(StructFields<ParticleColorOverLifetime>& f);
};

/// Multiplies each particle's size by a curve over its life.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    std::vector<CurveKey> size;
    static void Describe(StructFields<ParticleSizeOverLifetime>& f);
};

/// A gradient's colour at `t` (0..1): white without keys, the end keys' colours outside them.
Color Evaluate(const std::vector<ColorKey>& keys, float t);
/// A curve's value at `t`: 1 without keys, the end keys' values outside them.
float Evaluate(const std::vector<CurveKey>& keys, float t);

template <> struct EnumTraits<SimulationSpace> {
    static constexpr std::pair<std::string_view, SimulationSpace> members[] = {
        {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}};
};

template <> struct EnumTraits<ParticleShapeType> {
    using S = ParticleShapeType;
    static constexpr std::pair<std::string_view, S> members[] = {
        {"Sphere", S::Sphere}, {"Hemisphere", S::Hemisphere}, {"Cone", S::Cone}, {"Box", S::Box}};
};

template <> struct EnumTraits<BlendMode> {
    static constexpr std::pair<std::string_view, BlendMode> members[] = {
        {"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}};
};

/// Both ends of the number lie in `range`.
inline bool WithinRange(const MinMaxFloat& v, const Range& range) {
    return WithinRange(v.min, range) && WithinRange(v.max, range);
}

template <> struct FieldTraits<MinMaxFloat> {
    static void Read(const nlohmann::json& j, MinMaxFloat& out, ReadContext& ctx);
    static nlohmann::json Write(const MinMaxFloat& v);
    static void Copy(const MinMaxFloat& from, MinMaxFloat& to, const CloneMap&) { to = from; }
};

template <> struct FieldTraits<MinMaxColor> {
    static void Read(const nlohmann::json& j, MinMaxColor& out, ReadContext& ctx);
    static nlohmann::json Write(const MinMaxColor& v);
    static void Copy(const MinMaxColor& from, MinMaxColor& to, const CloneMap&) { to = from; }
};

} // namespace engine
