#include "framework/gui/TweenedTransition.h"

#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <random>

namespace Orvane::GameStateManagement::Transitions {
namespace {

// A random (version 4) identifier in its usual text form. Its own generator, so that tween ids
// never draw from the game's seeded random stream; a fixed seed, so that a run repeats exactly
// (the ids only need to differ within one process).
std::string NewRandomIdentifier() {
    static std::mt19937_64 generator{0x7ac1e5u};
    std::uint64_t high = generator(), low = generator();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

} // namespace

void TweenedTransition::PushTween(engine::Tween tween) {
    if (!tweenIds) tweenIds.emplace();
    std::string id = NewRandomIdentifier();
    tween.SetId(id);
    tweenIds->push_back(std::move(id));
}

engine::Tween TweenedTransition::Eased(engine::Tween tween) const {
    tween.SetEase(ease, easeParameter1, easeParameter2);
    return tween;
}

void TweenedTransition::StopAnimation() {
    Transition::StopAnimation();
    if (!tweenIds) return;
    // Ids of tweens that have already ended match nothing.
    for (const std::string& id : *tweenIds) engine::Tweens::Kill(id, false);
}

} // namespace Orvane::GameStateManagement::Transitions
