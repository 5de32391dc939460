#pragma once
// Callback wrappers: a throttle that lets a callback through at most once per interval and at
// most a set number of times, and the identity function.
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Orvane::Helpers {

/// Stateless callback tools.
class FuncTools {
public:
    FuncTools() = delete;

    /// A callback of the same shape as `cb` that calls it only when at least `interval` seconds of
    /// the time since the scene loaded have passed since the previous call returned, and at most
    /// `maxRepeats` times in all; other calls are dropped. The first call passes at once. Copies of
    /// the wrapper share one count. Needs a running engine. Give the argument types explicitly
    /// (Throttle<int, float>(...)) for a callback with arguments.
    template <class... Args>
    static std::function<void(Args...)> Throttle(std::type_identity_t<std::function<void(Args...)>> cb,
                                                 float interval, int maxRepeats) {
        struct ThrottleState {
            float lastTime;
            float interval;
            int repeats;
            int maxRepeats;
            std::function<void(Args...)> cb;
        };
        auto state = std::make_shared<ThrottleState>(ThrottleState{-2 * interval, interval, 0, maxRepeats, std::move(cb)});
        return [state](Args... args) {
            // The callback may destroy this very wrapper (a one-shot handler clearing itself): the
            // local owner keeps the state and the running callback alive to the end of the call.
            const std::shared_ptr<ThrottleState> keep = state;
            // The scene-load clock: a wrapper kept across a scene load compares the new, small
            // times against the old lastTime, and so may hold back until the new scene catches up.
            auto sinceLoad = [] { return engine::Engine::Current().time().timeSinceLevelLoad(); };
            if (sinceLoad() >= keep->lastTime + keep->interval && keep->repeats < keep->maxRepeats) {
                if (keep->cb) keep->cb(args...);
                ++keep->repeats;
                keep->lastTime = sinceLoad();
            }
        };
    }

    /// `o` itself.
    template <class T> static T Identity(T o) { return o; }
};

} // namespace Orvane::Helpers
