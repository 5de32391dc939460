#pragma once
// Showcase aids: a field of balls rolling down the track, to look at the renderer with.
#include "engine/core/GameObject.h"
#include "engine/data/FieldTraits.h"

#include <vector>

namespace app {

/// Clones `ball` `count` times in a block on the track and rolls the block forward, wrapping
/// back to the start when it passes `trackLength`.
class ShowcaseSwarm : public engine::Component {
public:
    engine::TemplateRef ball;
    int count = 300;
    static constexpr engine::Range COUNT_RANGE{0, 20000};
    float spacing = 1.1f;
    float speed = 6;
    float trackLength = 80;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::Transform>> balls_;
    float travelled_ = 0;
};

/// Registers the showcase components.
void RegisterShowcaseTypes();

} // namespace app

namespace app {

/// Showcase button: a click fades the fullscreen mask in, and `holdSeconds` later out again,
/// through the bus like every other mask fade.
class ShowcaseMaskButton : public engine::Component {
public:
    float duration = 0.3f;
    float holdSeconds = 0.6f;

    void Start() override;
    /// Fades in now and out after the hold.
    void Execute();
};

} // namespace app
