#pragma once
// The fullscreen fade mask of the canvas UI: an opaque layer over the whole screen whose opacity
// fades, so that scene loads and screen changes happen behind it.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/messaging/Message_FadeMaskTo.h"

#include <functional>

namespace Orvane::GUI {

/// A fade mask whose opacity is the alpha of the CanvasGroup on its object. Answers every
/// Message_FadeMaskTo on its bus. A new fade does not stop one still running: both drive the
/// opacity until the earlier one ends.
class FullscreenMask : public MediatorMonoBehaviour {
public:
    /// Seconds of a fade when none is given, usually 0.5.
    float defaultDuration = 0.5f;

    /// Fades the opacity from where it is to `value` (0 clear .. 1 covering) over `duration` seconds,
    /// with the tweening library's default ease and clock.
    void FadeTo(float value, float duration);
    /// FadeTo over `defaultDuration`.
    void FadeTo(float value);
    /// FadeTo(1, duration) / FadeTo(1) over `defaultDuration`.
    void FadeIn(float duration);
    void FadeIn();
    /// FadeTo(0, duration) / FadeTo(0) over `defaultDuration`.
    void FadeOut(float duration);
    void FadeOut();

    /// Calls `action` with the mask on the active scene object named "Mask"; nothing when there is
    /// no such object or it has no mask.
    static void Apply(const std::function<void(FullscreenMask&)>& action);

    /// Binds to the bus, then subscribes to Message_FadeMaskTo.
    void Awake() override;

private:
    void OnFadeMaskTo(Message_FadeMaskTo& message);
};

} // namespace Orvane::GUI
