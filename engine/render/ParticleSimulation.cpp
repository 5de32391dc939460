/*
 * Ages and moves one system's particles, spawns new ones from a rate and from bursts, and turns
 * the live ones into world-space quads. Step moves and removes existing particles first, then
 * spends the start delay and passes what is left of the frame to AdvanceEmission, which spawns
 * through Emit and EmitOne, so a new particle first moves on the following Step. Settings and the
 * object's matrix come in with each call, while particles, cycle clock and random state persist
 * between calls. Random values share the single rng_ stream, so the order and number of draws
 * shape the result for a given seed.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;

// The lengths of the first three columns are the scales along the axes. The largest wins, so a
// scale of (1, 2, 3) gives 3.
float UniformScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

// The state must not be 0, because shifts and xors would keep it 0; Seed swaps a 0 for a constant.
float ParticleSimulation::Random01() {
    // xorshift32: a private stream per system so drawing or not drawing never shifts the game's.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
    // 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSimulation::Play() {
    if (playing_ && emitting_) return;
    time_ = 0;
    pending_ = 0;
    burstsFired_.clear();
    // Makes the next Step draw a new start delay for this run.
    delayDrawn_ = false;
    playing_ = true;
    emitting_ = true;
}

void ParticleSimulation::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles left, playing_ stays set so that Step keeps ageing them; Step clears it after
    // the last one dies.
    if (particles_.empty()) playing_ = false;
}

void ParticleSimulation::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSimulation::Emit(int count, const ParticleSettings& s, const Matrix4& localToWorld) {
    // The cap is checked before each particle: with 98 alive and a maximum of 100, a call for 10
    // adds 2 and drops the other 8.
    for (int i = 0; i < count && int(particles_.size()) < std::max(0, s.main.maxParticles); ++i) EmitOne(s, localToWorld);
}

void ParticleSimulation::EmitOne(const ParticleSettings& s, const Matrix4& toWorld) {
    const ParticleShape& shape = s.shape;
    Vector3 pos(0), dir(0, 0, 1);
    auto randomDirection = [&] {
        // Uniform on the sphere: z uniform in [-1, 1], angle uniform around it.
        float z = Random01() * 2 - 1, a = Random01() * 2 * PI, r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    // Radius drawn so the volume fills evenly; radiusThickness 0 keeps it on the surface.
    auto radial = [&] {
        float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
        // Volume grows with the cube of the radius, hence the cube root below. With thickness 0.5,
        // u runs from 0.125 to 1 and the radius from 0.5 to 1 times shape.radius.
        float u = inner * inner * inner + (1 - inner * inner * inner) * Random01();
        return std::cbrt(u) * shape.radius;
    };
    if (!shape.enabled) {
        dir = randomDirection();
    } else {
        switch (shape.shapeType) {
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere:
            dir = randomDirection();
            if (shape.shapeType == ParticleShapeType::Hemisphere) dir.z = std::abs(dir.z);
            pos = dir * radial();
            break;
        case ParticleShapeType::Cone: {
            // From the base disc, each particle leaning out in proportion to its distance from the axis.
            float a = Random01() * 2 * PI;
            float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
            // On a disc the area grows with the square, so this is a square root, not the cube
            // root used by radial.
            float r = std::sqrt(inner * inner + (1 - inner * inner) * Random01());
            Vector2 onDisc(std::cos(a) * r, std::sin(a) * r);
            pos = Vector3(onDisc * shape.radius, 0);
            // Capped short of 90 degrees, where the tangent has no finite value. A particle on the
            // rim leans by the full angle, one at the centre not at all.
            float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
            dir = Normalized(Vector3(onDisc * spread, 1));
            break;
        }
        case ParticleShapeType::Box:
            pos = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * shape.boxSize;
            dir = {0, 0, 1};
            break;
        }
    }
    Particle p;
    // Stays above zero because AppendQuads divides the age by it.
    p.lifetime = std::max(1e-4f, Draw(s.main.startLifetime));
    p.size = Draw(s.main.startSize);
    p.rotation = Draw(s.main.startRotation);
    // One t for all four channels keeps the colour on the line between the two ends.
    float t = Random01();
    const Color &lo = s.main.startColor.min, &hi = s.main.startColor.max;
    p.color = {lo.r + (hi.r - lo.r) * t, lo.g + (hi.g - lo.g) * t, lo.b + (hi.b - lo.b) * t, lo.a + (hi.a - lo.a) * t};
    Vector3 velocity = dir * Draw(s.main.startSpeed);
    // World-space particles take the object's placement once, at birth, and later moves of the
    // object leave them behind. Their size is scaled here because AppendQuads applies the scale to
    // local particles only.
    if (s.main.simulationSpace == SimulationSpace::World) {
        p.position = Vector3(toWorld * Vector4(pos, 1));
        p.velocity = glm::mat3(toWorld) * velocity;
        p.size *= UniformScale(toWorld);
    } else {
        p.position = pos;
        p.velocity = velocity;
    }
    particles_.push_back(p);
}

void ParticleSimulation::AdvanceEmission(float dt, const ParticleSettings& s, const Matrix4& toWorld) {
    const float duration = std::max(s.main.duration, 0.001f);
    const auto& bursts = s.emission.bursts;
    // Keeps the counts of the current cycle; bursts added to the settings meanwhile start at 0.
    burstsFired_.resize(bursts.size(), 0);
    // A long frame can cross several cycle ends; each is handled in order. The cap keeps a tiny
    // duration from spinning.
    for (int guard = 0; dt > 0 && emitting_ && guard < 64; ++guard) {
        // Ends at the cycle's end at the latest: with duration 5, time_ 4.9 and dt 0.3, the first
        // pass takes 0.1 and the next cycle gets 0.2.
        float step = std::min(dt, duration - time_);
        dt -= step;
        time_ += step;
        if (s.emission.enabled) {
            pending_ += std::max(0.0f, Draw(s.emission.rateOverTime)) * step;
            // The fraction is carried over: 10 per second at 0.016 s adds 0.16 a step, so the
            // first particle comes on the seventh.
            int n = int(pending_);
            pending_ -= float(n);
            Emit(n, s, toWorld);
            for (std::size_t b = 0; b < bursts.size(); ++b) {
                const ParticleBurst& burst = bursts[b];
                // A burst at time 1 with interval 0.5 and 3 cycles fires at 1, 1.5 and 2; the loop
                // catches up when one step passes several of them.
                while (burstsFired_[b] < std::max(1, burst.cycles) &&
                       burst.time + float(burstsFired_[b]) * std::max(burst.repeatInterval, 0.0f) <= time_) {
                    // Counted before the probability draw, so a firing that fails it is used up
                    // and not retried.
                    ++burstsFired_[b];
                    if (Random01() < burst.probability || burst.probability >= 1)
                        Emit(int(std::lround(Draw(burst.count))), s, toWorld);
                }
            }
        }
        if (time_ >= duration) {
            if (!s.main.looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        }
    }
}

void ParticleSimulation::Step(float dt, const ParticleSettings& s, const Matrix4& toWorld) {
    if (!playing_ || dt <= 0) return;
    dt *= std::max(0.0f, s.main.simulationSpeed);

    Vector3 gravity(0, -PARTICLE_GRAVITY * s.main.gravityModifier, 0);
    // Gravity points down in the world, so it is brought into the object's space, where local
    // velocities live.
    if (s.main.simulationSpace == SimulationSpace::Local) gravity = glm::inverse(glm::mat3(toWorld)) * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (!delayDrawn_) {
            delay_ = std::max(0.0f, Draw(s.main.startDelay));
            delayDrawn_ = true;
        }
        float emitTime = dt;
        if (delay_ > 0) {
            // The delay may end inside a frame: 0.02 left of it in a step of 0.05 leaves 0.03 for
            // emission.
            float used = std::min(delay_, emitTime);
            delay_ -= used;
            emitTime -= used;
        }
        // A zero delay emits the bursts at time 0 on the first step.
        if (delay_ <= 0) {
            if (emitTime > 0) AdvanceEmission(emitTime, s, toWorld);
            else if (time_ == 0) AdvanceEmission(1e-6f, s, toWorld);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSimulation::AppendQuads(const ParticleSettings& s, const Matrix4& toWorld, std::vector<ParticleQuad>& out) const {
    const bool local = s.main.simulationSpace == SimulationSpace::Local;
    const float scale = local ? UniformScale(toWorld) : 1.0f;
    for (const Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        ParticleQuad q;
        q.position = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        q.size = p.size * scale * (s.sizeOverLifetime.enabled ? Evaluate(s.sizeOverLifetime.size, life) : 1.0f);
        q.color = s.colorOverLifetime.enabled ? Multiply(p.color, Evaluate(s.colorOverLifetime.color, life)) : p.color;
        q.rotation = p.rotation;
        out.push_back(q);
    }
}

} // namespace engine
