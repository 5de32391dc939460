#pragma once
// The size a label is drawn at when it must fit its box.
#include "engine/core/Math.h"
#include "engine/render/TextRasterizer.h"

#include <string_view>

namespace engine {

/// The largest whole pixel size, at most `pixelSize` (rounded as the text maker rounds it) and at
/// least 1, at which `text` measures no wider than `box.x` and no taller than `box.y` pixels;
/// `pixelSize` itself when it already fits.
float FittedTextSize(TextRasterizer& maker, std::string_view text, float pixelSize, const Vector2& box);

} // namespace engine
