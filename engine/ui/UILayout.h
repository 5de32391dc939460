#pragma once
// Screen geometry of interface elements: roots, scale factors, rectangles in pixels.
#include "engine/core/GameObject.h"
#include "engine/render/Overlay2D.h"

#include <glm/vec2.hpp>

namespace engine {

/// Layout queries shared by drawing and the event system.
class UILayout {
public:
    /// The screen size in pixels (from the input state; 720 x 1280 without one).
    static glm::ivec2 ScreenSize(Engine& engine);
    /// Design units to pixels for the canvas or widget root above `object` (1 without a root).
    static float ScaleFactor(const GameObject& object);
    /// The element's rectangle on screen in pixels; objects without a UIRect take their parent's.
    static Rect ScreenRectOf(const GameObject& object);
};

} // namespace engine
