#include "engine/audio/StockSounds.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace engine::StockSounds {
namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// Peak level of every clip: loud enough to hear over music, with room before clipping when a
// few play at once.
constexpr double PEAK = 0.7;
// Length of the fade at the end of every clip, so none ends on a click.
constexpr double TAIL = 0.01;

// A small deterministic noise source: the stock sounds never touch the game's random generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    /// White noise in [-1, 1].
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A two-pole low-pass filter (two one-pole stages) whose cutoff can change every sample; one
// pole alone leaves noise hissy.
class LowPass {
public:
    double Next(double in, double cutoffHz, double rate) {
        double a = 1.0 - std::exp(-TWO_PI * cutoffHz / rate);
        first_ += a * (in - first_);
        second_ += a * (first_ - second_);
        return second_;
    }

private:
    double first_ = 0, second_ = 0;
};

// A sine oscillator whose frequency can change every sample (phase is integrated, so sweeps
// stay smooth).
class Sine {
public:
    double Next(double hz, double rate) {
        double v = std::sin(phase_);
        phase_ += TWO_PI * hz / rate;
        if (phase_ > TWO_PI) phase_ -= TWO_PI;
        return v;
    }

private:
    double phase_ = 0;
};

double Attack(double t, double seconds) { return t < seconds ? t / seconds : 1.0; }

// One mono sample at time t of a clip; called for every sample in order.
using Voice = std::function<double(double t)>;

Voice Pop(double rate) {
    return [rate, osc = Sine()](double t) mutable {
        double hz = 320 + 900 * std::exp(-t / 0.015);
        return osc.Next(hz, rate) * Attack(t, 0.002) * std::exp(-t / 0.03);
    };
}

Voice Knock(double rate) {
    return [rate, low = Sine(), high = Sine(), noise = Noise(0x6b6e6f63)](double t) mutable {
        double body = 0.8 * low.Next(180, rate) * std::exp(-t / 0.04) +
                      0.4 * high.Next(420, rate) * std::exp(-t / 0.018);
        double click = 0.6 * noise.Next() * std::exp(-t / 0.003);
        return (body + click) * Attack(t, 0.001);
    };
}

Voice Whoosh(double rate, double length) {
    return [rate, length, noise = Noise(0x77686f6f), filter = LowPass()](double t) mutable {
        double bell = std::sin(std::numbers::pi * t / length);
        double cutoff = 250 + 1750 * bell * bell;
        return filter.Next(noise.Next(), cutoff, rate) * bell * bell;
    };
}

Voice ChargeUp(double rate, double length) {
    return [rate, length, osc = Sine(), octave = Sine()](double t) mutable {
        double u = t / length;
        double hz = 220 * std::pow(4.0, u); // two octaves up over the clip
        double tremolo = 1.0 - 0.2 * (0.5 + 0.5 * std::sin(TWO_PI * 12 * t));
        double tone = osc.Next(hz, rate) + 0.3 * octave.Next(2 * hz, rate);
        return tone * std::sqrt(u) * tremolo;
    };
}

Voice Boom(double rate) {
    return [rate, osc = Sine(), noise = Noise(0x626f6f6d), filter = LowPass()](double t) mutable {
        double hz = 35 + 35 * std::exp(-t / 0.2);
        double thump = osc.Next(hz, rate) * std::exp(-t / 0.35);
        double rumble = 4.0 * filter.Next(noise.Next(), 180, rate) * std::exp(-t / 0.25);
        return (thump + rumble) * Attack(t, 0.003);
    };
}

int IndexOf(std::string_view name) {
    auto it = std::find(NAMES.begin(), NAMES.end(), name);
    if (it == NAMES.end())
        throw ArgumentOutOfRange("name", "no stock sound named '" + std::string(name) + "'");
    return static_cast<int>(it - NAMES.begin());
}

} // namespace

double Duration(std::string_view name) {
    constexpr std::array<double, NAMES.size()> LENGTHS = {0.12, 0.18, 0.5, 0.9, 1.4};
    return LENGTHS[static_cast<std::size_t>(IndexOf(name))];
}

std::shared_ptr<const AudioClip> Generate(std::string_view name, AudioFormat format) {
    int index = IndexOf(name);
    double length = Duration(name);
    double rate = format.frequency;
    Voice voice;
    switch (index) {
    case 0: voice = Pop(rate); break;
    case 1: voice = Knock(rate); break;
    case 2: voice = Whoosh(rate, length); break;
    case 3: voice = ChargeUp(rate, length); break;
    default: voice = Boom(rate); break;
    }
    auto frames = static_cast<std::size_t>(std::llround(length * rate));
    std::vector<double> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        // Reaches exactly zero on the last sample.
        double fade = std::clamp(static_cast<double>(frames - 1 - i) / (TAIL * rate), 0.0, 1.0);
        mono[i] = voice(t) * fade;
    }
    double peak = 0;
    for (double v : mono) peak = std::max(peak, std::abs(v));
    double gain = peak > 0 ? PEAK / peak : 0;
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(format.channels));
    for (double v : mono) {
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767));
        for (int c = 0; c < format.channels; ++c) samples.push_back(s);
    }
    return std::make_shared<const AudioClip>(std::string(name), format, std::move(samples));
}

std::vector<std::shared_ptr<const AudioClip>> GenerateAll(AudioFormat format) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (std::string_view name : NAMES) clips.push_back(Generate(name, format));
    return clips;
}

} // namespace engine::StockSounds
