#include "engine/tween/TweenModule.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenModule::TweenModule() {
    Tweens::SetFrameClock([] {
        Engine* engine = Engine::TryCurrent();
        return engine ? engine->time().frameCount() : std::int64_t{0};
    });
}

// Modules are destroyed after the scenes were unloaded: nothing can start a tween any more,
// and nothing a tween points at is alive.
TweenModule::~TweenModule() {
    Tweens::Reset();
    Tweens::SetFrameClock({});
}

void TweenModule::AfterUpdate(Engine& engine) {
    const Time& time = engine.time();
    Tweens::Update(time.deltaTime(), time.unscaledDeltaTime());
}

} // namespace engine
