/*
 * Draws every random value from one process-wide xoshiro128** state. NextBits is the one place
 * that steps it, and the floats, ints, points and rotations are all shaped from its output, so an
 * extra draw anywhere shifts the results that follow. Until InitState is called the stream is the
 * one seed 0 gives, so an unseeded run repeats as well.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct State {
    std::uint32_t s[4];
};

// splitmix64 spreads a small seed over the whole state.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State& GetState() {
    static State state = [] {
        State s{};
        std::uint64_t seed = 0;
        std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
        s.s[0] = std::uint32_t(a), s.s[1] = std::uint32_t(a >> 32), s.s[2] = std::uint32_t(b), s.s[3] = std::uint32_t(b >> 32);
        return s;
    }();
    return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

std::array<std::uint32_t, 4> Random::StateWords() {
    const auto& s = GetState().s;
    return {s[0], s[1], s[2], s[3]};
}

void Random::InitState(std::uint64_t seed) {
    State& s = GetState();
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s.s[0] = std::uint32_t(a), s.s[1] = std::uint32_t(a >> 32), s.s[2] = std::uint32_t(b), s.s[3] = std::uint32_t(b >> 32);
}

std::uint32_t Random::NextBits() {
    std::uint32_t* s = GetState().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over [0, 2^24] inclusive: both ends can come out.
    std::uint32_t r = NextBits() % ((1u << 24) + 1);
    // A float holds each integer up to 2^24 exactly: r = 2^23 gives 0.5 and r = 2^24 gives 1.
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. Range(3, 7) has span 4, so bits of 10
    // leave 2 and return 5.
    std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
    return static_cast<int>(min + std::int64_t(NextBits() % span));
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5, which holds an
// eighth of the ball.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Area grows with the square, so a draw of 0.25 gives radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    float u1 = value(), u2 = value() * 2.0f * std::numbers::pi_v<float>, u3 = value() * 2.0f * std::numbers::pi_v<float>;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

} // namespace engine
