/*
 * Maps particle settings to and from data and samples their curves over a particle's life. The
 * Describe() functions pair names with members, some with an allowed range, while the FieldTraits
 * functions handle the numbers and colours whose data has two forms. Reading reports a malformed
 * value through ctx, and writing picks the short form when both ends are equal. Both Evaluate()
 * functions search with Upper() and so need keys sorted by time; nothing here sorts them.
 */
#include "engine/render/ParticleSettings.h"

#include <algorithm>

namespace engine {
namespace {

// Blends alpha like the other channels. t is not clamped; Evaluate() passes a fraction between two
// keys.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Index of the first key after `t`, for keys sorted by time.
template <class K> std::size_t Upper(const std::vector<K>& keys, float t) {
    // A key exactly at `t` counts as passed. With keys at 0.2 and 0.8, t = 0.1 gives 0, t = 0.2
    // gives 1 and t = 0.8 gives 2, the key count, so callers must check both ends before indexing.
    std::size_t i = 0;
    while (i < keys.size() && keys[i].time <= t) ++i;
    return i;
}

} // namespace

// For startSize, a MinMaxFloat, the WithinRange() overload in the header tests both ends against
// the range.
void ParticleMain::Describe(StructFields<ParticleMain>& f) {
    f.Field("duration", &ParticleMain::duration)
        .Field("looping", &ParticleMain::looping)
        .Field("startDelay", &ParticleMain::startDelay)
        .Field("startLifetime", &ParticleMain::startLifetime)
        .Field("startSpeed", &ParticleMain::startSpeed)
        .Field("startSize", &ParticleMain::startSize, ParticleMain::START_SIZE_RANGE)
        .Field("startRotation", &ParticleMain::startRotation)
        .Field("startColor", &ParticleMain::startColor)
        .Field("gravityModifier", &ParticleMain::gravityModifier)
        .Field("simulationSpace", &ParticleMain::simulationSpace)
        .Field("maxParticles", &ParticleMain::maxParticles, ParticleMain::MAX_PARTICLES_RANGE)
        .Field("playOnAwake", &ParticleMain::playOnAwake)
        .Field("simulationSpeed", &ParticleMain::simulationSpeed, ParticleMain::SIMULATION_SPEED_RANGE);
}

void ParticleBurst::Describe(StructFields<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count, ParticleBurst::COUNT_RANGE)
        .Field("cycles", &ParticleBurst::cycles, ParticleBurst::CYCLES_RANGE)
        .Field("repeatInterval", &ParticleBurst::repeatInterval)
        .Field("probability", &ParticleBurst::probability);
}

void ParticleEmission::Describe(StructFields<ParticleEmission>& f) {
    f.Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rateOverTime, ParticleEmission::RATE_OVER_TIME_RANGE)
        .Field("bursts", &ParticleEmission::bursts);
}

void ParticleShape::Describe(StructFields<ParticleShape>& f) {
    f.Field("enabled", &ParticleShape::enabled)
        .Field("shapeType", &ParticleShape::shapeType)
        .Field("radius", &ParticleShape::radius, ParticleShape::RADIUS_RANGE)
        .Field("radiusThickness", &ParticleShape::radiusThickness)
        .Field("angle", &ParticleShape::angle)
        .Field("boxSize", &ParticleShape::boxSize);
}

void ColorKey::Describe(StructFields<ColorKey>& f) { f.Field("time", &ColorKey::time).Field("color", &ColorKey::color); }

void CurveKey::Describe(StructFields<CurveKey>& f) { f.Field("time", &CurveKey::time).Field("value", &CurveKey::value); }

void ParticleColorOverLifetime::Describe(StructFields<ParticleColorOverLifetime>& f) {
    f.Field("enabled", &ParticleColorOverLifetime::enabled).Field("color", &ParticleColorOverLifetime::color);
}

void ParticleSizeOverLifetime::Describe(StructFields<ParticleSizeOverLifetime>& f) {
    f.Field("enabled", &ParticleSizeOverLifetime::enabled).Field("size", &ParticleSizeOverLifetime::size);
}

// Two keys at the same time make a hard step: Upper() passes both, so from that time on the later
// one counts. White for no keys leaves a multiplied colour as it is.
Color Evaluate(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return {1, 1, 1, 1};
    std::size_t i = Upper(keys, t);
    if (i == 0) return keys.front().color;
    if (i == keys.size()) return keys.back().color;
    // From here a.time <= t < b.time, so the blend factor stays within 0..1.
    const ColorKey &a = keys[i - 1], &b = keys[i];
    float span = b.time - a.time;
    return Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
}

// Same search as for colours. With keys (0.2, 1) and (0.6, 3), t = 0.3 is a quarter of the way
// along and gives 1.5.
float Evaluate(const std::vector<CurveKey>& keys, float t) {
    if (keys.empty()) return 1;
    std::size_t i = Upper(keys, t);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const CurveKey &a = keys[i - 1], &b = keys[i];
    float span = b.time - a.time;
    return a.value + (b.value - a.value) * (span > 0 ? (t - a.time) / span : 1.0f);
}

void FieldTraits<MinMaxFloat>::Read(const nlohmann::json& j, MinMaxFloat& out, ReadContext& ctx) {
    if (j.is_number()) {
        float v = 0;
        FieldTraits<float>::Read(j, v, ctx);
        out = MinMaxFloat(v);
        return;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        float lo = 0, hi = 0;
        FieldTraits<float>::Read(j[0], lo, ctx);
        FieldTraits<float>::Read(j[1], hi, ctx);
        // A reversed pair is reported rather than swapped, and `out` keeps its earlier value, as
        // it does for input of the wrong form.
        if (lo > hi) ctx.Problem("expected [min, max] with min <= max, got " + DescribeJson(j));
        else out = MinMaxFloat(lo, hi);
        return;
    }
    ctx.Problem("expected a number or [min, max], got " + DescribeJson(j));
}

nlohmann::json FieldTraits<MinMaxFloat>::Write(const MinMaxFloat& v) {
    // A constant goes out as a plain number, so data read as [2, 2] is written back as 2.
    if (v.min == v.max) return v.min;
    return {v.min, v.max};
}

void FieldTraits<MinMaxColor>::Read(const nlohmann::json& j, MinMaxColor& out, ReadContext& ctx) {
    if (j.is_object()) {
        // Any object is taken as the two-ended form, so it needs exactly these two keys; an extra
        // one is reported and `out` stays as it was.
        if (!j.contains("min") || !j.contains("max") || j.size() != 2) {
            ctx.Problem("expected a colour or {\"min\": colour, \"max\": colour}, got " + DescribeJson(j));
            return;
        }
        MinMaxColor c;
        {
            // The inner braces end this scope before the one for "max" opens, so the two path
            // parts never nest.
            PathScope at(ctx, "min");
            FieldTraits<Color>::Read(j["min"], c.min, ctx);
        }
        {
            PathScope at(ctx, "max");
            FieldTraits<Color>::Read(j["max"], c.max, ctx);
        }
        out = c;
        return;
    }
    Color c;
    FieldTraits<Color>::Read(j, c, ctx);
    out = MinMaxColor(c);
}

nlohmann::json FieldTraits<MinMaxColor>::Write(const MinMaxColor& v) {
    if (v.min == v.max) return FieldTraits<Color>::Write(v.min);
    // nlohmann::json turns a list of pairs that each start with a string into an object, while the
    // two bare numbers of a MinMaxFloat become an array.
    return {{"min", FieldTraits<Color>::Write(v.min)}, {"max", FieldTraits<Color>::Write(v.max)}};
}

} // namespace engine
