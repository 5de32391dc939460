#pragma once
// The debug value store: any code publishes a named value with a lifetime through one static call;
// the component, where a scene has one, also keeps a smoothed frame time. Nothing is drawn yet.
#include "engine/core/Component.h"

#include <fmt/format.h>

#include <map>
#include <string>

namespace Orvane::Helpers {

/// Debug overlay component and the process-wide store of published values behind it.
class FPSDisplay : public engine::Component {
public:
    /// One published value.
    struct CustomValue {
        std::string value;    // the value as text, converted when published
        float duration = 0;   // seconds the value stays valid
        float timestamp = 0;  // time since the scene loaded when published
    };

    /// Publishes `value` (as its default text form) under `name`, replacing any earlier entry of that
    /// name, stamped with the time since the scene loaded (0 with no engine running). Works with
    /// or without an FPSDisplay in any scene.
    template <class T> static void AddOrReplaceValue(const std::string& name, const T& value, float duration) {
        Store(name, fmt::format("{}", value), duration);
    }

    /// Removes every entry whose timestamp + duration is strictly before the time since the scene
    /// loaded. Nothing in the game calls it yet; the overlay drawing will.
    static void UpdateCustomValues();
    /// "name: value" per entry in name order, joined with "\n" (none after the last).
    static std::string GetCustomValuesText();

    /// The published values by name; process-wide, outliving scenes and components.
    static std::map<std::string, CustomValue>& customValues();
    /// Forgets every published value; for tests.
    static void ResetForTests();

    /// Moves the smoothed frame time towards this frame's unscaled frame time: a tenth of the way
    /// per 60th of a second of real time, so it settles as fast at any frame rate.
    void Update() override;

    /// The smoothed unscaled frame time in seconds; starts at 0.
    float deltaTime = 0;

private:
    static void Store(const std::string& name, std::string text, float duration);
};

} // namespace Orvane::Helpers
