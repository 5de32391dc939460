#include "engine/render/DrawingBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec2 DrawingBufferSize(Vector2 shown, float pixelRatio, double budget) {
    // Written to be false for NaN too.
    if (!(shown.x > 0 && shown.y > 0 && pixelRatio > 0 && budget >= 1)) return {1, 1};
    const double fullW = double(shown.x) * pixelRatio, fullH = double(shown.y) * pixelRatio;
    double w = fullW, h = fullH;
    if (w * h > budget) {
        const double scale = std::sqrt(budget / (w * h));
        // Down, so that the rounded size stays within the budget.
        w = std::floor(w * scale);
        h = std::floor(h * scale);
        // A strip thinner than a pixel once scaled keeps one pixel and what the budget leaves.
        if (w < 1) h = std::min(std::floor(budget), std::round(fullH));
        if (h < 1) w = std::min(std::floor(budget), std::round(fullW));
    } else {
        w = std::round(w);
        h = std::round(h);
    }
    // A canvas larger than any screen (a page's mistake) must not overflow the int.
    constexpr double MOST = 1 << 16;
    return {int(std::clamp(w, 1.0, MOST)), int(std::clamp(h, 1.0, MOST))};
}

} // namespace engine
