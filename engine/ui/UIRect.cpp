/*
 * Places an element inside its parent's rectangle from anchors, pivot and offsets.
 */
#include "engine/ui/UIRect.h"

#include "engine/ui/UILayout.h"

namespace engine {

Rect UIRect::Resolve(const Rect& parent) const {
    Vector2 parentSize{parent.width, parent.height};
    Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    // Parent x 0 and width 200, anchors 0 and 1, pivot 0.5, sizeDelta -20: size 180, anchor point
    // 100, left edge 10.
    Vector2 anchorPoint = Vector2(parent.x, parent.y) + glm::mix(anchorMin, anchorMax, pivot) * parentSize;
    Vector2 min = anchorPoint + anchoredPosition - pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Rect UIRect::ScreenRect() const { return UILayout::ScreenRectOf(gameObject()); }

void UIRect::SetCentered(const Vector2& offset, const Vector2& size) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    anchoredPosition = offset;
    sizeDelta = size;
}

} // namespace engine
