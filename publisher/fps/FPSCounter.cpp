#include "publisher/fps/FPSCounter.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The series outlives scenes and counters; it exists once the first counter has started.
std::optional<std::vector<float>>& Series() {
    static std::optional<std::vector<float>> series;
    return series;
}

} // namespace

float FPSCounter::ScreenRefreshRate() {
    if (engine::Engine* e = engine::Engine::TryCurrent())
        if (auto* render = e->FindModule<engine::RenderModule>())
            if (engine::Window* window = render->window()) return static_cast<float>(window->RefreshRate());
    return 60.0f;
}

void FPSCounter::Start() {
    currentAvgArray.fill(ScreenRefreshRate());
    currentAvgIndex = 0;
    if (!Series()) Series().emplace();
    toSkip = skipFirstMeasures;
    timer.emplace(measureInterval, true);
    timer->OnComplete.Add([ref = engine::Ref<FPSCounter>(this)] {
        if (FPSCounter* self = ref.Get()) self->Measure();
    });
}

void FPSCounter::Update() {
    const float dt = engine().time().unscaledDeltaTime();
    // 1 / 0 would put an infinity into the ring and every mean after it.
    if (!(dt > 0)) return;
    if (timer) timer->Tick(dt);
    currentAvgArray[static_cast<std::size_t>(currentAvgIndex)] = 1.0f / dt;
    currentAvgIndex = (currentAvgIndex + 1) % RING;
}

float FPSCounter::CurrentFiltered() const {
    // The frames over the time they took, not the plain mean of their rates: a browser that shows
    // a frame 2 ms after one of 98 ms has shown 20 frames a second, not 255.
    float seconds = 0;
    for (float rate : currentAvgArray) seconds += 1.0f / rate;
    return RING / seconds;
}

void FPSCounter::Measure() {
    if (toSkip > 0) {
        --toSkip;
        return;
    }
    if (!Series()) Series().emplace();
    Series()->push_back(CurrentFiltered());
}

float FPSCounter::Average() {
    const auto& s = Series();
    if (!s || s->empty()) return ScreenRefreshRate();
    return std::accumulate(s->begin(), s->end(), 0.0f) / static_cast<float>(s->size());
}

float FPSCounter::Percentile(float p) {
    const auto& s = Series();
    if (!s || s->empty()) return ScreenRefreshRate();
    std::vector<float> sorted = *s;
    std::sort(sorted.begin(), sorted.end());
    const float last = static_cast<float>(sorted.size() - 1);
    // Rounded in float with the default mode (ties to even); clamped before the conversion so a
    // fraction outside 0..1 (or not a number) cannot index outside the copy.
    float at = std::nearbyint(static_cast<float>(sorted.size()) * p);
    if (!(at >= 0)) at = 0;
    if (at > last) at = last;
    return sorted[static_cast<std::size_t>(at)];
}

void FPSCounter::Reset() {
    toSkip = skipFirstMeasures;
    Series().emplace();
    if (timer) timer->Reset();
}

const std::vector<float>& FPSCounter::Measures() {
    static const std::vector<float> none;
    return Series() ? *Series() : none;
}

void FPSCounter::ResetForTests() { Series().reset(); }
