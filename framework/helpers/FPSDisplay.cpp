#include "framework/helpers/FPSDisplay.h"

#include "engine/core/Engine.h"
#include "framework/helpers/Maths.h"

#include <vector>

namespace Orvane::Helpers {
namespace {

// Share of the way to the latest frame time the smoothed one covers each 60th of a second.
constexpr float FRAME_TIME_SMOOTHING = 0.1f;

float SinceSceneLoad() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->time().timeSinceLevelLoad() : 0.0f;
}

} // namespace

std::map<std::string, FPSDisplay::CustomValue>& FPSDisplay::customValues() {
    static std::map<std::string, CustomValue> values;
    return values;
}

void FPSDisplay::ResetForTests() { customValues().clear(); }

void FPSDisplay::Store(const std::string& name, std::string text, float duration) {
    // Replacing in place ends the same as removing and adding again (one entry per name, all three
    // fields new), without a map node allocated per publish: some values are published every frame.
    customValues().insert_or_assign(name, CustomValue{std::move(text), duration, SinceSceneLoad()});
}

void FPSDisplay::UpdateCustomValues() {
    auto& values = customValues();
    const float now = SinceSceneLoad();
    std::vector<std::string> expired;
    for (const auto& [name, v] : values)
        if (v.timestamp + v.duration < now) expired.push_back(name);
    for (const auto& name : expired) values.erase(name);
}

std::string FPSDisplay::GetCustomValuesText() {
    std::string text;
    for (const auto& [name, v] : customValues()) {
        if (!text.empty()) text += "\n";
        text += name + ": " + v.value;
    }
    return text;
}

void FPSDisplay::Update() {
    const float frameTime = engine().time().unscaledDeltaTime();
    deltaTime += (frameTime - deltaTime) * Maths::PerFrameFraction(FRAME_TIME_SMOOTHING, frameTime);
}

} // namespace Orvane::Helpers
