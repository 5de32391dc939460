/*
 * The constructors overwrite just the settings passed to them; HighlightChildren and the inactive
 * set keep their member initialisers.
 */
#include "experimental/debug/HierarchyHighlighter.h"

namespace Orvane::Helpers {

HierarchyHighlighter::HierarchyHighlighter(const engine::Color& background) { Background_Color = background; }

HierarchyHighlighter::HierarchyHighlighter(const engine::Color& background, const engine::Color& text, FontStyle style) {
    Background_Color = background;
    Text_Color = text;
    TextStyle = style;
}

} // namespace Orvane::Helpers
