/*
 * Works out where interface elements lie on screen, in pixels. ScreenRectOf climbs from an object
 * to its canvas or widget root, then resolves the rectangles back down in design units and
 * multiplies by the factor from ScaleFactor. Nothing is cached, so each query reflects the current
 * screen size and hierarchy.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

glm::ivec2 UILayout::ScreenSize(Engine& engine) {
    if (auto* input = engine.FindModule<InputModule>()) return input->State().ScreenSize();
    return {Input::DEFAULT_SCREEN_WIDTH, Input::DEFAULT_SCREEN_HEIGHT};
}

float CanvasScaler::ScaleFor(const glm::vec2& screen) const {
    switch (uiScaleMode) {
    // Falling back to 1 keeps a zero or negative factor away from ScreenRectOf, which divides by
    // the scale.
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1;
    case ScaleMode::ConstantPhysicalSize: return defaultDpi > 0 && screenDpi > 0 ? screenDpi / defaultDpi : 1;
    case ScaleMode::ScaleWithScreenSize: {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
        // Blend in log space so that halving one side and doubling the other cancel out.
        float logW = std::log2(screen.x / referenceResolution.x);
        float logH = std::log2(screen.y / referenceResolution.y);
        // With reference 720 x 1280 and screen 1440 x 1280, logW is 1 and logH is 0: match 0 gives
        // 2, match 1 gives 1, and match 0.5 gives about 1.41.
        return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
    }
    }
    return 1;
}

float UILayout::ScaleFactor(const GameObject& object) {
    glm::vec2 screen = ScreenSize(object.engine());
    // The nearest canvas or UIRoot decides; anything above it is ignored.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (o.GetComponent<Canvas>()) {
            auto* scaler = o.GetComponent<CanvasScaler>();
            return scaler ? scaler->ScaleFor(screen) : 1.0f;
        }
        if (auto* root = o.GetComponent<UIRoot>()) {
            if (root->manualHeight <= 0) return 1.0f;
            const float byHeight = screen.y / static_cast<float>(root->manualHeight);
            // A 720 x 1280 design on a 360 x 1280 screen gets min(1, 0.5) = 0.5, so its full width
            // still fits.
            return root->manualWidth > 0 ? std::min(byHeight, screen.x / static_cast<float>(root->manualWidth)) : byHeight;
        }
    }
    return 1;
}

Rect UILayout::ScreenRectOf(const GameObject& object) {
    float scale = ScaleFactor(object);
    glm::vec2 screen = ScreenSize(object.engine());
    // Resolve from the top down: the root's area is the whole screen in design units.
    std::vector<const UIRect*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<UIRect>()) chain.push_back(r);
        const GameObject& o = t->gameObject();
        // Stops at the same object as ScaleFactor, after adding that object's own UIRect, so the
        // chain and the scale belong to the same root.
        if (o.GetComponent<Canvas>() || o.GetComponent<UIRoot>()) break;
    }
    Rect rect{0, 0, screen.x / scale, screen.y / scale};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->Resolve(rect);
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

} // namespace engine
