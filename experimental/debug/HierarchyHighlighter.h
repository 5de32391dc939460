#pragma once
// HierarchyHighlighter: colours and font styles with which the debug overlay's hierarchy panel
// shows its object (and, unless told otherwise, the object's children). The game never reads them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace Orvane::Helpers {

/// How a row's text is set.
enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };

/// A marker with the look of its object's row; one set for the active object, one for inactive.
class HierarchyHighlighter : public engine::Component {
public:
    static constexpr engine::Color DEFAULT_BACKGROUND_COLOR{0.76f, 0.76f, 0.76f, 1};
    static constexpr engine::Color DEFAULT_BACKGROUND_COLOR_INACTIVE{0.306f, 0.396f, 0.612f, 1};
    static constexpr engine::Color DEFAULT_TEXT_COLOR{0, 0, 0, 1};

    /// The children's rows take this look too (unless they carry a highlighter of their own).
    bool HighlightChildren = true;
    engine::Color Text_Color = DEFAULT_TEXT_COLOR;
    FontStyle TextStyle = FontStyle::Normal;
    engine::Color Background_Color = DEFAULT_BACKGROUND_COLOR;
    /// Inactive objects use the three inactive settings below; otherwise the active look, faded.
    bool Custom_Inactive_Colors = false;
    engine::Color Text_Color_Inactive = DEFAULT_TEXT_COLOR;
    FontStyle TextStyle_Inactive = FontStyle::Normal;
    engine::Color Background_Color_Inactive = DEFAULT_BACKGROUND_COLOR_INACTIVE;

    /// The defaults above.
    HierarchyHighlighter() = default;
    /// The defaults with another background.
    explicit HierarchyHighlighter(const engine::Color& background);
    /// The defaults with another background, text colour and font style.
    HierarchyHighlighter(const engine::Color& background, const engine::Color& text, FontStyle style);
};

} // namespace Orvane::Helpers
