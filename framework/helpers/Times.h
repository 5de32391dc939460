#pragma once
// Named time scales: groups of objects multiply their frame time by the scale of their name, so
// they can be slowed down or sped up apart from the engine's global time.
#include "engine/tween/Tween.h"

#include <map>
#include <string>
#include <string_view>

/// The process-wide named time scales. A name that was never set has scale 1. Names compare
/// exactly. Frame thread only.
class Times {
public:
    Times() = delete;

    /// Prefix of the id of a time-scale tween; the id is this followed by the name.
    static constexpr std::string_view ID_PREFIX = "$TimeScaleTween-";

    /// The engine's frame time (the fixed step inside FixedUpdate) times the scale of `name`.
    /// An empty name fails with EngineError "Wrong name given".
    static float DeltaTime(const std::string& name);
    /// Stores `ts` under `name`, adding or replacing. An empty name fails with "Wrong name given".
    static void SetTimeScale(const std::string& name, float ts);
    /// The scale of `name`, 1 when it has none; adds nothing.
    static float GetTimeScale(const std::string& name);
    /// A tween of the scale of `name` (1 stored first when absent) to `target` over `duration`
    /// seconds, with the library's default ease and clock and the id ID_PREFIX + name. A second
    /// tween on a name does not stop the first. An empty name fails with "Wrong name given".
    static engine::Tween TweenTimeScale(const std::string& name, float target, float duration);

    /// The stored scales by name.
    static std::map<std::string, float>& timeScales();
    /// Forgets every scale; for tests.
    static void ResetForTests();
};
