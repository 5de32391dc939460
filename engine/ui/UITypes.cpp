/*
 * Describes the interface components to the type registry: each type gets a name, its named fields
 * and the components it requires. The two enum tables come first and give names to the enum values
 * that two of those fields hold. RegisterUITypes then goes through the canvas toolkit and after it
 * the widget toolkit. A member that is not listed here, such as a callback list, is unknown to the
 * registry through this code.
 */
#include "engine/ui/UITypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

// An explicit specialization has to be declared before the first use that would instantiate it, so
// the enum tables stand ahead of RegisterUITypes.
template <> struct engine::EnumTraits<engine::CanvasScaler::ScaleMode> {
    using M = engine::CanvasScaler::ScaleMode;
    // Each name is paired with its enumerator explicitly, so reordering the enum does not change
    // which name means which value. A new mode needs its own entry here.
    static constexpr std::pair<std::string_view, M> members[] = {
        {"ConstantPixelSize", M::ConstantPixelSize},
        {"ScaleWithScreenSize", M::ScaleWithScreenSize},
        {"ConstantPhysicalSize", M::ConstantPhysicalSize}};
};

template <> struct engine::EnumTraits<engine::UIGrid::Arrangement> {
    using A = engine::UIGrid::Arrangement;
    // Must be kept in step with UIGrid::Arrangement: an enumerator added there has no name until
    // it is listed here.
    static constexpr std::pair<std::string_view, A> members[] = {{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}};
};

namespace engine {

void RegisterUITypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
    r.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder).Requires<UIRect>();
    // Requires Canvas, since UILayout::ScaleFactor looks for a scaler only on an object that also
    // holds a canvas.
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("screenDpi", &CanvasScaler::screenDpi)
        .Field("defaultDpi", &CanvasScaler::defaultDpi)
        .Requires<Canvas>();
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("interactable", &CanvasGroup::interactable);
    r.Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Requires<UIRect>();
    // The font size is registered together with its allowed range; the other fields of the type
    // carry none.
    r.Register<Text>("Text")
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, Text::FONT_SIZE_RANGE)
        .Field("alignment", &Text::alignment)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Requires<UIRect>();
    r.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("pressedColor", &Button::pressedColor)
        .Field("pressedScale", &Button::pressedScale)
        .Field("hoverHighlight", &Button::hoverHighlight)
        .Requires<UIRect>();
    r.Register<EventTrigger>("EventTrigger").Requires<UIRect>();

    // Unlike the panels and widgets below, a root does not require a UIRect: without one,
    // ScreenRectOf starts from the whole screen.
    r.Register<UIRoot>("UIRoot").Field("manualHeight", &UIRoot::manualHeight).Field("manualWidth", &UIRoot::manualWidth);
    // Registers the private alpha_ member itself, which compiles because UIPanel names this
    // function as a friend. A value written through this pointer does not pass through the clamp
    // in SetAlpha.
    r.Register<UIPanel>("UIPanel").Field("alpha", &UIPanel::alpha_).Field("depth", &UIPanel::depth).Requires<UIRect>();
    r.Register<UIWidget>("UIWidget")
        .Field("depth", &UIWidget::depth)
        .Field("color", &UIWidget::color)
        .Field("raycastTarget", &UIWidget::raycastTarget)
        .Requires<UIRect>();
    // Inherit names UIWidget as the base, whose depth, color and raycastTarget are registered just
    // above, so only the label's own fields are listed.
    r.Register<UILabel>("UILabel")
        .Inherit<UIWidget>()
        .Field("text", &UILabel::text)
        .Field("fontSize", &UILabel::fontSize, UILabel::FONT_SIZE_RANGE)
        .Field("alignment", &UILabel::alignment)
        .Field("shrinkToFit", &UILabel::shrinkToFit);
    r.Register<UISprite>("UISprite").Inherit<UIWidget>().Field("spriteName", &UISprite::spriteName);
    r.Register<UI2DSprite>("UI2DSprite").Inherit<UIWidget>().Field("texture", &UI2DSprite::texture);
    // onClick is left out: it holds std::function objects, which code adds through AddListener.
    r.Register<UIButton>("UIButton")
        .Field("isEnabled", &UIButton::isEnabled)
        .Field("pressedColor", &UIButton::pressedColor)
        .Field("pressedScale", &UIButton::pressedScale)
        .Field("hoverHighlight", &UIButton::hoverHighlight)
        .Requires<UIRect>();
    // Has no fields to list, as its two members are lists of callbacks.
    r.Register<UIEventTrigger>("UIEventTrigger").Requires<UIRect>();
    // repositionNow acts as a trigger: once it is set, the grid's next Update clears it and lays
    // the children out again.
    r.Register<UIGrid>("UIGrid")
        .Field("arrangement", &UIGrid::arrangement)
        .Field("cellWidth", &UIGrid::cellWidth, UIGrid::CELL_SIZE_RANGE)
        .Field("cellHeight", &UIGrid::cellHeight, UIGrid::CELL_SIZE_RANGE)
        .Field("maxPerLine", &UIGrid::maxPerLine, UIGrid::MAX_PER_LINE_RANGE)
        .Field("hideInactive", &UIGrid::hideInactive)
        .Field("repositionNow", &UIGrid::repositionNow)
        .Requires<UIRect>();
}

} // namespace engine
