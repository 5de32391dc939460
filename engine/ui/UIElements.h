#pragma once
// The interface elements of the loaded scenes in drawing order, shared by drawing and the events.
#include "engine/core/GameObject.h"
#include "engine/render/Overlay2D.h"

#include <vector>

namespace engine {

/// One interface object as drawn: where, how opaque, whether it takes pointer events.
struct UIElement {
    GameObject* object = nullptr;  // valid for the frame the list was made in
    Rect rect;                     // pixels, y down
    float alpha = 1;               // own alpha times every group or panel above it
    bool takesPointer = false;
};

/// Every interface element of the loaded scenes, bottom first: the widget UI (panels by depth, in a
/// panel its elements by depth, ties in hierarchy order), then the canvases by sorting order (each in
/// hierarchy order). The last element containing a point is the top-most there.
std::vector<UIElement> CollectUIElements(Engine& engine);

/// The top-most element taking pointer events at `point`, or nullptr.
GameObject* PointerTargetAt(const std::vector<UIElement>& elements, const Vector2& point);

/// Draws the elements into `overlay`, bottom first.
void DrawUI(Engine& engine, Overlay2D& overlay);

} // namespace engine
