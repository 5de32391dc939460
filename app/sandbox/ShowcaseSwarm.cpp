/*
 * Builds a block of cloned balls under one transform, then moves that parent each frame while
 * spinning the balls individually. The button component turns a click into two mask messages
 * posted through the Mediator, the second delayed by a tween sequence.
 */
#include "app/sandbox/ShowcaseSwarm.h"

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/messaging/Mediator.h"
#include "framework/messaging/Message_FadeMaskTo.h"

#include <cmath>

namespace app {

void ShowcaseSwarm::Start() {
    const engine::GameObject* prototype = ball.root.Get();
    if (!prototype) throw engine::EngineError("ShowcaseSwarm needs a ball template");
    // A roughly square block: 300 balls give 17 per row, so 17 full rows and a last one of 11.
    // With spacing 1.1, x runs from -8.8 to 8.8, centred on the parent.
    int perRow = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        float x = (static_cast<float>(i % perRow) - 0.5f * static_cast<float>(perRow - 1)) * spacing;
        float z = static_cast<float>(i / perRow) * spacing;
        // Parenting the clones here lets Update carry the whole block by moving one transform.
        auto& b = engine().Instantiate(*prototype, &transform());
        b.transform().SetLocalPosition({x, 0.5f, z});
        balls_.emplace_back(&b.transform());
    }
}

void ShowcaseSwarm::Update() {
    float dz = speed * engine().time().deltaTime();
    travelled_ += dz;
    engine::Vector3 p = transform().localPosition();
    // The running total is kept unwrapped and only the position wraps: with a trackLength of 80,
    // 81 travelled puts the block at 1.
    p.z = std::fmod(travelled_, trackLength);
    transform().SetLocalPosition(p);
    // Each ball rolls about x at the speed its radius of 0.5 gives.
    float degrees = dz / 0.5f * 57.29578f;
    // At speed 6 and a 0.02 s frame, dz is 0.12, which is 0.24 radians or about 13.75 degrees. A
    // ref that no longer resolves is skipped.
    for (auto& t : balls_)
        if (auto* ball = t.Get()) ball->Rotate({1, 0, 0}, degrees);
    // Something for the F3 overlay to show.
    Orvane::Helpers::FPSDisplay::AddOrReplaceValue("BallCount", balls_.size(), 0);
}

void ShowcaseMaskButton::Start() {
    // Either toolkit's button will do.
    if (auto* button = GetComponent<engine::Button>()) button->AddListener([this] { Execute(); });
    else if (auto* widget = GetComponent<engine::UIButton>()) widget->AddListener([this] { Execute(); });
    else throw engine::EngineError("ShowcaseMaskButton needs a Button or a UIButton on its object");
}

void ShowcaseMaskButton::Execute() {
    auto fade = [](float to, float seconds) {
        Orvane::GUI::Message_FadeMaskTo m;
        m.targetValue = to;
        m.duration = seconds;
        Mediator::Post(m, "Mediator");
    };
    fade(1, duration);
    float seconds = duration;
    // The wait starts with the fade in, so it must include that fade's duration: 0.3 + 0.6 starts
    // the fade out at 0.9 s. The callback holds copies, not this, so it does not depend on the
    // component still existing.
    engine::Sequence::Create().AppendInterval(duration + holdSeconds).AppendCallback([fade, seconds] { fade(0, seconds); });
}

void RegisterShowcaseTypes() {
    engine::TypeRegistry::Instance()
        .Register<ShowcaseSwarm>("ShowcaseSwarm")
        .Field("ball", &ShowcaseSwarm::ball)
        .Field("count", &ShowcaseSwarm::count, ShowcaseSwarm::COUNT_RANGE)
        .Field("spacing", &ShowcaseSwarm::spacing)
        .Field("speed", &ShowcaseSwarm::speed)
        .Field("trackLength", &ShowcaseSwarm::trackLength);
    engine::TypeRegistry::Instance()
        .Register<ShowcaseMaskButton>("ShowcaseMaskButton")
        .Field("duration", &ShowcaseMaskButton::duration)
        .Field("holdSeconds", &ShowcaseMaskButton::holdSeconds);
}

} // namespace app
