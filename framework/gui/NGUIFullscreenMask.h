#pragma once
// The fullscreen fade mask of the widget UI, the one the game's code reaches on the object
// "FullscreenMaskRoot".
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/messaging/Message_FadeMaskTo.h"

#include <functional>
#include <string>

namespace Orvane::GUI {

/// A fade mask whose opacity is the alpha of the UIPanel on its object. Answers every
/// Message_FadeMaskTo on its bus. A new fade does not stop one still running: both drive the
/// opacity until the earlier one ends.
class NGUIFullscreenMask : public MediatorMonoBehaviour {
public:
    /// The object name every caller of Apply passes.
    static constexpr const char* DEFAULT_OBJECT_NAME = "FullscreenMaskRoot";

    /// Seconds of a fade when none is given, usually 0.5.
    float defaultDuration = 0.5f;

    /// Logs "FADE TO <value>", then fades the opacity from where it is to `value` (0 clear ..
    /// 1 covering) over `duration` seconds, with the tweening library's default ease and clock.
    void FadeTo(float value, float duration);
    /// FadeTo over `defaultDuration`.
    void FadeTo(float value);
    /// FadeTo(1, duration) / FadeTo(1) over `defaultDuration`.
    void FadeIn(float duration);
    void FadeIn();
    /// FadeTo(0, duration) / FadeTo(0) over `defaultDuration`.
    void FadeOut(float duration);
    void FadeOut();

    /// Calls `action` with the mask on the active scene object named `objectName`; nothing when
    /// there is no such object or it has no mask.
    static void Apply(const std::function<void(NGUIFullscreenMask&)>& action,
                      const std::string& objectName = DEFAULT_OBJECT_NAME);

    /// Binds to the bus, then subscribes to Message_FadeMaskTo.
    void Awake() override;

private:
    void OnFadeMaskTo(Message_FadeMaskTo& message);
};

} // namespace Orvane::GUI
