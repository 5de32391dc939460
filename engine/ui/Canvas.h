#pragma once
// The canvas UI: canvases, their scaler, groups, images, labels, buttons and event triggers.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UIRect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// What a pointer event carries.
struct PointerEventData {
    Vector2 position{0, 0};  // pixels, y down
};

/// The root of a canvas UI tree. Its sortingOrder and the widget panels' depth are one scale:
/// higher draws on top, and at equal numbers a canvas lies over a widget panel. Screens keep to
/// small numbers; the fullscreen mask's panel has depth 100 and so covers every screen.
class Canvas : public Component {
public:
    /// Counted among the interface's parts (InterfaceParts.h) while it lives.
    Canvas();
    ~Canvas() override;
    int sortingOrder = 0;
};

/// How a canvas turns design units into pixels.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: pixels per design unit.
    float scaleFactor = 1;
    /// ScaleWithScreenSize: the layout's designed resolution, and 0 (keep width) .. 1 (keep height).
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    /// ConstantPhysicalSize: the screen's dots per inch, and design units per inch (96: one unit a point).
    float screenDpi = 96;
    float defaultDpi = 96;

    /// Pixels per design unit on a screen of `screen` pixels.
    float ScaleFor(const glm::vec2& screen) const;
};

/// Fades everything below it by `alpha`; with blocksRaycasts false nothing below takes pointer
/// events; with interactable false the elements below still block the pointer but take no press.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

/// A coloured element of the canvas UI; with raycastTarget it takes pointer events (and so blocks them).
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

/// A rectangle of the canvas UI: flat in its colour, or a picture tinted by it.
class Image : public Graphic {
public:
    /// A picture inside the data folder ("textures/play.png"); empty for a flat rectangle.
    std::string sprite;
};

/// A label of the canvas UI.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 24;
    static constexpr Range FONT_SIZE_RANGE{1, 512};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Drawn smaller (never larger) when the text at fontSize would not fit the element's rect.
    bool shrinkToFit = false;
};

/// A clickable element: a click is a press and a release on it. While held under the pointer it
/// is drawn tinted by pressedColor and scaled by pressedScale (its children too); under a mouse
/// pointer it is lightened by hoverHighlight (0 none, 1 white).
class Button : public Component {
public:
    bool interactable = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    float pressedScale = 0.94f;
    float hoverHighlight = 0.15f;
    /// Called on each click, in order of registration.
    std::vector<std::function<void()>> onClick;
    /// Adds a click listener.
    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
};

/// Pointer callbacks of an element of the canvas UI, in lists of entries.
class EventTrigger : public Component {
public:
    enum class EventTriggerType { PointerDown, PointerUp };
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        std::vector<std::function<void(const PointerEventData&)>> callback;
    };
    std::vector<Entry> triggers;
    /// Appends an entry calling `f` for `type`.
    void Add(EventTriggerType type, std::function<void(const PointerEventData&)> f) {
        triggers.push_back({type, {std::move(f)}});
    }
    /// Calls every callback of every entry for `type`, in order.
    void Raise(EventTriggerType type, const PointerEventData& data);
};

} // namespace engine
