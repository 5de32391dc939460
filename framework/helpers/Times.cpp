/*
 * Keeps one process-wide map from name to time scale and multiplies the engine's frame time by the
 * entry asked for. Setters and tweens write to the same map, so a tween's progress shows in the
 * next DeltaTime of that name.
 */
#include "framework/helpers/Times.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace {

void CheckName(const std::string& name) {
    if (name.empty()) throw engine::EngineError("Wrong name given");
}

} // namespace

std::map<std::string, float>& Times::timeScales() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static std::map<std::string, float> scales;
    return scales;
}

void Times::ResetForTests() { timeScales().clear(); }

float Times::DeltaTime(const std::string& name) {
    CheckName(name);
    return engine::Engine::Current().time().deltaTime() * GetTimeScale(name);
}

void Times::SetTimeScale(const std::string& name, float ts) {
    CheckName(name);
    timeScales()[name] = ts;
}

float Times::GetTimeScale(const std::string& name) {
    const auto& scales = timeScales();
    auto found = scales.find(name);
    return found == scales.end() ? 1.0f : found->second;
}

engine::Tween Times::TweenTimeScale(const std::string& name, float target, float duration) {
    CheckName(name);
    // try_emplace leaves an existing scale alone, so the tween starts from the current value.
    timeScales().try_emplace(name, 1.0f);
    // Getter and setter go through the map each time: the entry is the tween's only state.
    return engine::Tween::To([name] { return timeScales()[name]; }, [name](float v) { timeScales()[name] = v; },
                             target, duration)
        .SetId(std::string(ID_PREFIX) + name);
}
