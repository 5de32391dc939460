#pragma once
// Easing curves: how a tween's linear progress (0..1) maps to the share of the change applied.
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

/// The curves of the tweening library. Each family has In (slow start), Out (slow end) and
/// InOut forms; Flash also has a plain form with straight flashes.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

/// Every curve with its name as written in data files, in declaration order.
inline constexpr std::pair<std::string_view, Ease> EASE_NAMES[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash}, {"InFlash", Ease::InFlash}, {"OutFlash", Ease::OutFlash}, {"InOutFlash", Ease::InOutFlash},
};

/// How far the back curves pull past their ends when no overshoot is given (10% overshoot).
inline constexpr float DEFAULT_BACK_OVERSHOOT = 1.70158f;

/// A curve with its two parameters. The first is the overshoot of the back curves, the
/// amplitude of the elastic curves (below 1 counts as 1) or the number of flashes of the flash
/// curves (rounded, at least 1). The second is the period: of the elastic oscillation as a
/// share of the duration (0 or less picks 0.3, or 0.45 for InOutElastic), or for the flash
/// curves a value in -1..1 that crowds the flashes towards the start (positive) or the end
/// (negative). Other curves ignore both.
struct EaseCurve {
    Ease ease = Ease::OutQuad;
    float overshootOrAmplitude = DEFAULT_BACK_OVERSHOOT;
    float period = 0;

    /// `ease` with its usual parameters: overshoot 1.70158 for back, amplitude 1 and an
    /// automatic period for elastic, one flash for flash.
    static EaseCurve Of(Ease ease);

    /// The eased share of the change at linear progress t (clamped to 0..1). 0 gives 0 and 1
    /// gives 1, except the flash curves with an even count, which end back at 0.
    float Evaluate(float t) const;
};

/// The eased share at progress t for `ease` with explicit parameters (see EaseCurve).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period);

/// The curve's name as written in data files ("OutCubic").
std::string_view EaseName(Ease ease);

/// The curve with this exact name (case-sensitive), or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
