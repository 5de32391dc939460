#pragma once
// The value side of a tween: reads its start through the getter, writes through the setter.
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine::detail {

/// A tweened property, type-erased so the manager can hold every value type in one list.
class ValueTrack {
public:
    virtual ~ValueTrack() = default;
    /// Reads the start value; called once, when the tween's delay has passed.
    virtual void Begin() = 0;
    /// Writes start + (end - start) * share.
    virtual void Apply(float share, bool snapping) = 0;
    /// Writes the end value itself, so a finished tween lands exactly on it.
    virtual void Finish(bool snapping) = 0;
};

inline float Lerp(float a, float b, float s) { return a + (b - a) * s; }
inline Color Lerp(const Color& a, const Color& b, float s) {
    return {Lerp(a.r, b.r, s), Lerp(a.g, b.g, s), Lerp(a.b, b.b, s), Lerp(a.a, b.a, s)};
}
template <class V> V Lerp(const V& a, const V& b, float s) { return a + (b - a) * s; }

// Snapping rounds positions and numbers to whole units; a colour has no whole units to snap to.
inline float Snap(float v) { return std::round(v); }
inline Color Snap(const Color& c) { return c; }
template <class V> V Snap(const V& v) { return glm::round(v); }

template <class T> class TypedTrack final : public ValueTrack {
public:
    TypedTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(), end_(end) {}

    void Begin() override { start_ = getter_(); }
    void Apply(float share, bool snapping) override {
        T v = Lerp(start_, end_, share);
        setter_(snapping ? Snap(v) : v);
    }
    void Finish(bool snapping) override { setter_(snapping ? Snap(end_) : end_); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    T end_;
};

} // namespace engine::detail
