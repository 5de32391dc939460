#pragma once
// The size of the browser canvas's drawing buffer: the pixels the page really shows, no more.
#include "engine/core/Math.h"

#include <glm/vec2.hpp>

namespace engine {

/// The most pixels a drawing buffer gets (about a 1.5-megapixel picture; a phone's full screen at
/// 3x is twice that). Beyond it the page scales the picture up: the fill rate a weak phone has
/// goes further in a smaller buffer than in pixels too small to see.
inline constexpr double DRAWING_BUFFER_BUDGET = 1.5e6;

/// The drawing buffer for a canvas shown `shown` CSS pixels large on a screen of `pixelRatio`
/// device pixels per CSS pixel (window.devicePixelRatio): the shown size in device pixels, rounded,
/// shrunk to at most `budget` pixels keeping its shape. Never below 1 x 1, and 1 x 1 for a size or
/// ratio that is not a positive number (a canvas not laid out yet).
glm::ivec2 DrawingBufferSize(Vector2 shown, float pixelRatio, double budget = DRAWING_BUFFER_BUDGET);

} // namespace engine
