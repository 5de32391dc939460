#pragma once
// UIRect: where an interface element sits inside its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay2D.h"

namespace engine {

/// The layout of an interface element, in the design units of its canvas or widget root, with y
/// DOWN from the top-left like screen pixels. By default an element fills its parent.
/// size = (anchorMax - anchorMin) * parent size + sizeDelta; the pivot point of the element sits
/// at the anchors' point (interpolated by the pivot) plus anchoredPosition.
class UIRect : public Component {
public:
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{0, 0};

    /// The element's rectangle in design units inside a parent rectangle.
    Rect Resolve(const Rect& parent) const;
    /// The element's rectangle on screen, in pixels (follows parents, canvas scale and screen size).
    Rect ScreenRect() const;
    /// Sets a fixed size around a centre point relative to the parent's centre (a convenience for code).
    void SetCentered(const Vector2& offset, const Vector2& size);
};

} // namespace engine
