#pragma once
// The interface elements of the loaded scenes in drawing order, shared by drawing and the events.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Overlay2D.h"

#include <string>
#include <vector>

namespace engine {

/// One interface object as drawn: where, how opaque, whether it takes pointer events.
struct UIElement {
    GameObject* object = nullptr;  // valid for the frame the list was made in
    Rect rect;                     // pixels, y down
    float alpha = 1;               // own alpha times every group or panel above it
    bool takesPointer = false;
    /// False under a CanvasGroup that is not interactable: it still blocks the pointer, takes no press.
    bool interactable = true;
};

/// Every interface element of the loaded scenes, bottom first, in one order for both toolkits: by
/// the canvas's sortingOrder or the widget panel's depth (one scale), at equal numbers the widget
/// panel under the canvas; inside a panel by widget depth; then in hierarchy order. The last
/// element containing a point is the top-most there.
std::vector<UIElement> CollectUIElements(Engine& engine);

/// The top-most element taking pointer events at `point`, or nullptr.
const UIElement* PointerElementAt(const std::vector<UIElement>& elements, const Vector2& point);
/// The object of PointerElementAt, or nullptr.
GameObject* PointerTargetAt(const std::vector<UIElement>& elements, const Vector2& point);

/// A text as DrawUI drew it.
struct DrawnText {
    /// The label or Text element it belongs to.
    Ref<GameObject> element;
    std::string text;
    /// The height it was drawn at, in pixels: after shrinking to fit and a pressed button's scale.
    float pixelSize = 0;
    /// Pixels, y down: the box of the text's picture as the text maker measures it (the element's
    /// own rect when there is no text maker to ask).
    Rect box;
};

/// Draws the elements into `overlay`, bottom first, with the buttons' pressed and hover looks as
/// the UI event system reports them and the pictures of images and 2D sprites. Texts that shrink
/// to fit are measured with the render module's text maker (none: drawn at their own size). With
/// `drawn`, appends every text drawn there, in drawing order.
void DrawUI(Engine& engine, Overlay2D& overlay, std::vector<DrawnText>* drawn = nullptr);

} // namespace engine
