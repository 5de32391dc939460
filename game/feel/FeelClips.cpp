#include "game/feel/FeelClips.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FeelClips {
namespace {

constexpr double PI = 3.14159265358979323846;

// A small deterministic noise source: the same clip on every machine and every run.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// One-pole low-pass: `cut` 0..1 of the way towards the input per sample.
struct LowPass {
    double y = 0;
    double Step(double x, double cut) { return y += cut * (x - y); }
};

// Renders `seconds` of mono signal, scales its peak to `peak` and fades the last 5 ms so no clip
// ends in a click.
std::vector<double> Render(double seconds, int rate, double peak, const std::function<double(double)>& f) {
    const auto n = static_cast<std::size_t>(seconds * rate);
    std::vector<double> out(n);
    double top = 1e-9;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = f(static_cast<double>(i) / rate);
        top = std::max(top, std::abs(out[i]));
    }
    const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.005 * rate));
    for (std::size_t i = 0; i < n; ++i) {
        double gain = peak / top;
        if (i + fade >= n) gain *= static_cast<double>(n - i) / static_cast<double>(fade + 1);
        out[i] *= gain;
    }
    return out;
}

double Env(double t, double attack, double decay) {
    return (t < attack ? t / attack : 1.0) * std::exp(-decay * std::max(0.0, t - attack));
}

std::vector<double> Synth(std::string_view name, int rate) {
    Noise noise;
    if (name == "ball-pop") {
        // A short bubble: a falling sine with a quick decay.
        double phase = 0;
        return Render(0.09, rate, 0.45, [&, rate](double t) {
            phase += 2 * PI * (520 + 700 * std::exp(-t * 60)) / rate;
            return std::sin(phase) * Env(t, 0.002, 45);
        });
    }
    if (name == "pin-knock") {
        // Wood: two low partials and a tick of filtered noise.
        LowPass lp;
        return Render(0.18, rate, 0.6, [&](double t) {
            double body = std::sin(2 * PI * 210 * t) + 0.5 * std::sin(2 * PI * 470 * t + 0.3);
            double tick = lp.Step(noise.Next(), 0.35) * std::exp(-t * 120);
            return body * Env(t, 0.001, 28) + 0.8 * tick;
        });
    }
    if (name == "trampoline-whoosh") {
        // Air: noise through a low-pass that opens and closes, swelling and fading.
        LowPass a, b;
        return Render(0.45, rate, 0.4, [&](double t) {
            double x = t / 0.45;
            double cut = 0.02 + 0.18 * std::sin(PI * x);
            return b.Step(a.Step(noise.Next(), cut), cut) * std::pow(std::sin(PI * x), 1.5);
        });
    }
    if (name == "destroyer-crunch") {
        // Gravel: noise chopped into grains of random loudness, darkening as it fades.
        LowPass lp;
        double grain = 1;
        int left = 0;
        return Render(0.26, rate, 0.5, [&, rate](double t) {
            if (--left <= 0) {
                left = rate / 160 + static_cast<int>((noise.Next() + 1) * rate / 400);
                grain = 0.3 + 0.7 * std::abs(noise.Next());
            }
            return lp.Step(noise.Next(), 0.25 - 0.6 * t) * grain * Env(t, 0.003, 11);
        });
    }
    if (name == "shot-charge") {
        // A rising hum with a light vibrato, louder as it climbs.
        double phase = 0;
        return Render(0.8, rate, 0.4, [&, rate](double t) {
            double x = t / 0.8;
            double f = 180 + 520 * x * x;
            phase += 2 * PI * f * (1 + 0.012 * std::sin(2 * PI * 9 * t)) / rate;
            double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
            return tone * (0.25 + 0.75 * x) * std::min(1.0, (0.8 - t) / 0.04);
        });
    }
    if (name == "shot-boom") {
        // A deep thump under a rumble of dark noise.
        LowPass a, b;
        double phase = 0;
        return Render(1.2, rate, 0.8, [&, rate](double t) {
            phase += 2 * PI * (38 + 50 * std::exp(-t * 9)) / rate;
            double thump = std::sin(phase) * Env(t, 0.004, 4.5);
            double rumble = b.Step(a.Step(noise.Next(), 0.05), 0.05) * Env(t, 0.002, 3.2);
            return thump + 3.5 * rumble;
        });
    }
    if (name == "win-jingle" || name == "loss-sting") {
        // Soft bell notes: C E G C rising for a win, a calm falling pair for a loss.
        struct Note { double at, freq, decay; };
        const bool win = name == "win-jingle";
        std::vector<Note> notes = win ? std::vector<Note>{{0.0, 523.25, 7}, {0.11, 659.25, 7}, {0.22, 783.99, 7}, {0.33, 1046.5, 3.2}}
                                      : std::vector<Note>{{0.0, 392.0, 3.5}, {0.28, 329.63, 2.6}};
        const double length = win ? 1.1 : 1.0;
        return Render(length, rate, 0.45, [notes](double t) {
            double s = 0;
            for (const Note& n : notes) {
                if (t < n.at) continue;
                double u = t - n.at;
                double w = 2 * PI * n.freq * u;
                s += (std::sin(w) + 0.25 * std::sin(2 * w) + 0.08 * std::sin(3 * w)) * Env(u, 0.006, n.decay);
            }
            return s;
        });
    }
    throw engine::ArgumentOutOfRange("name", "no such feel clip: " + std::string(name));
}

} // namespace

std::shared_ptr<const engine::AudioClip> Generate(std::string_view name, engine::AudioFormat format) {
    std::vector<double> mono = Synth(name, format.frequency);
    std::vector<std::int16_t> samples;
    samples.reserve(mono.size() * static_cast<std::size_t>(format.channels));
    for (double v : mono) {
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        for (int c = 0; c < format.channels; ++c) samples.push_back(s);
    }
    return std::make_shared<const engine::AudioClip>(std::string(name), format, std::move(samples));
}

void AddAll() {
    // Registration runs again in every test; a clip already there is kept.
    for (std::string_view name : NAMES)
        if (!engine::AudioClips::Find(name)) engine::AudioClips::Add(Generate(name, engine::AudioClips::StockFormat()));
}

} // namespace FeelClips
