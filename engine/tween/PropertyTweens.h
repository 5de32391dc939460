#pragma once
// Tweens of an alpha (canvas groups, panels, anything with one) and of a camera's field of view.
// They take any object that a handle can point at and that exposes the property either as a
// public float field (`alpha`, `fieldOfView`) or as an accessor pair (`alpha()` with
// `SetAlpha(v)`, `fieldOfView()` with `SetFieldOfView(v)`). Each tween is bound to its object.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <concepts>

namespace engine {

template <class T> concept HasAlphaField = requires(T& t) { { t.alpha } -> std::convertible_to<float>; };
template <class T> concept HasAlphaAccessors = requires(T& t, float v) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(v);
};
template <class T> concept HasFieldOfViewField = requires(T& t) { { t.fieldOfView } -> std::convertible_to<float>; };
template <class T> concept HasFieldOfViewAccessors = requires(T& t, float v) {
    { t.fieldOfView() } -> std::convertible_to<float>;
    t.SetFieldOfView(v);
};

/// Fades `target`'s alpha from its value at the start to `to` over `duration` seconds.
template <class T>
    requires std::derived_from<T, Object> && (HasAlphaField<T> || HasAlphaAccessors<T>)
Tween TweenAlpha(T& target, float to, float duration) {
    Ref<T> r(&target);
    auto get = [r]() -> float {
        if (!r) return 0;
        if constexpr (HasAlphaAccessors<T>) return r->alpha();
        else return r->alpha;
    };
    auto set = [r](float v) {
        if (!r) return;
        if constexpr (HasAlphaAccessors<T>) r->SetAlpha(v);
        else r->alpha = v;
    };
    return Tween::To(get, set, to, duration).SetTarget(r);
}

/// Widens or narrows `camera`'s field of view (degrees) to `to` over `duration` seconds.
template <class T>
    requires std::derived_from<T, Object> && (HasFieldOfViewField<T> || HasFieldOfViewAccessors<T>)
Tween TweenFieldOfView(T& camera, float to, float duration) {
    Ref<T> r(&camera);
    auto get = [r]() -> float {
        if (!r) return 0;
        if constexpr (HasFieldOfViewAccessors<T>) return r->fieldOfView();
        else return r->fieldOfView;
    };
    auto set = [r](float v) {
        if (!r) return;
        if constexpr (HasFieldOfViewAccessors<T>) r->SetFieldOfView(v);
        else r->fieldOfView = v;
    };
    return Tween::To(get, set, to, duration).SetTarget(r);
}

} // namespace engine
