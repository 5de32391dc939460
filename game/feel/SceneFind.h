#pragma once
// SceneFind: the one component of a type in the loaded scenes, found once and kept by handle.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace FeelUI {

/// Remembers the first T of the loaded scenes; while there is none (or it went) it looks again
/// at most twice a second of real time, so a frame never walks a swarm of thousands of balls just
/// to find the one object it already knew.
template <class T> class SceneFind {
public:
    /// The T, or nullptr while the scenes hold none.
    T* Get(engine::Engine& engine) {
        if (T* t = ref_.Get()) return t;
        const float now = engine.time().unscaledTime();
        if (searched_ && now < next_) return nullptr;
        searched_ = true;
        next_ = now + 0.5f;
        ref_ = engine.sceneManager().FindObjectOfType<T>();
        return ref_.Get();
    }

private:
    engine::Ref<T> ref_;
    float next_ = 0;
    bool searched_ = false;
};

} // namespace FeelUI
