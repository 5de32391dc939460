#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FittedTextSize(TextRasterizer& maker, std::string_view text, float pixelSize, const Vector2& box) {
    const auto fits = [&](float size) {
        const Vector2 measured = maker.Measure(text, size);
        return measured.x <= box.x && measured.y <= box.y;
    };
    if (text.empty() || fits(pixelSize)) return pixelSize;
    // Glyphs grow nearly in proportion to the size: start from the proportional guess and step
    // down the few sizes that hinting and rounding leave too wide.
    const Vector2 full = maker.Measure(text, pixelSize);
    const float guess = pixelSize * std::min(full.x > 0 ? box.x / full.x : 1.0f, full.y > 0 ? box.y / full.y : 1.0f);
    float size = std::clamp(std::floor(guess), 1.0f, std::max(1.0f, std::round(pixelSize) - 1));
    while (size > 1 && !fits(size)) size -= 1;
    // Hinting can also leave the guess a size short: take the larger ones that fit after all.
    while (size + 1 < std::round(pixelSize) && fits(size + 1)) size += 1;
    return size;
}

} // namespace engine
