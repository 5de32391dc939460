#pragma once
// The widget UI toolkit: panels with alpha and depth, widgets (labels, sprites), buttons, trigger
// lists, grids. Panels draw by depth, on the same scale as the canvases' sortingOrder; inside a
// panel widgets draw by depth.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UIRect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Top of a widget tree: with manualHeight > 0 the layout is manualHeight units tall on any screen.
/// With manualWidth > 0 too, the whole manualWidth x manualHeight design fits on any screen: the
/// smaller of the two scales rules, so a screen narrower than the design keeps its width and a
/// wider one its height, and the extra room goes to the longer side.
class UIRoot : public Component {
public:
    int manualHeight = 0;
    int manualWidth = 0;
};

/// A group of widgets with one alpha (multiplied down nested panels) and a drawing depth.
class UIPanel : public Component {
public:
    /// Counted among the interface's parts (InterfaceParts.h) while it lives.
    UIPanel();
    ~UIPanel() override;
    /// Opacity of everything in the panel, 0..1.
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    int depth = 0;
    /// The product of this panel's alpha and its ancestors'.
    float finalAlpha() const;

private:
    friend void RegisterUITypes();
    float alpha_ = 1;
};

/// A drawn element of a panel; higher depth draws on top within its panel.
class UIWidget : public Component {
public:
    int depth = 0;
    Color color{1, 1, 1, 1};
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    /// Takes pointer events even without a button or trigger on its object.
    bool raycastTarget = false;
};

/// A text widget.
class UILabel : public UIWidget {
public:
    std::string text;
    float fontSize = 24;
    static constexpr Range FONT_SIZE_RANGE{1, 512};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Drawn smaller (never larger) when the text at fontSize would not fit the label's rect.
    bool shrinkToFit = false;
};

/// A sprite widget (a flat rectangle until atlases exist).
class UISprite : public UIWidget {
public:
    std::string spriteName;
};

/// A widget showing a whole picture, tinted by its colour.
class UI2DSprite : public UIWidget {
public:
    /// A picture inside the data folder ("textures/play.png"); empty draws a flat rectangle.
    std::string texture;
};

/// A clickable widget; pressed and hover looks as for the canvas UI's Button.
class UIButton : public Component {
public:
    bool isEnabled = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    float pressedScale = 0.94f;
    float hoverHighlight = 0.15f;
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
};

/// Press and release lists of a widget; the lists can be replaced as a whole.
class UIEventTrigger : public Component {
public:
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onRelease;
};

/// Places its active children on a grid, in child order.
class UIGrid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    static constexpr Range CELL_SIZE_RANGE{0, 100000};
    /// Cells per line before wrapping; 0 never wraps.
    int maxPerLine = 0;
    static constexpr Range MAX_PER_LINE_RANGE{0, 100000};
    bool hideInactive = true;
    bool repositionNow = false;

    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) { repositionNow = false; Reposition(); }
    }
    /// Moves every child's UIRect to its cell, the first cell at the grid's own pivot point.
    void Reposition();
};

} // namespace engine
