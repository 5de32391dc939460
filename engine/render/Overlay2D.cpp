/*
 * Queues quads and text as commands in call order; nothing is drawn here, and an image is held by
 * pointer, not copied.
 */
#include "engine/render/Overlay2D.h"

namespace engine {

// Reads the enum as a 3 by 3 grid in declaration order: MiddleRight is 5, so column 2 and row 1
// give the full width and half the height.
Vector2 AnchorOffset(TextAnchor anchor, const Vector2& size) {
    int i = static_cast<int>(anchor);
    return {size.x * 0.5f * float(i % 3), size.y * 0.5f * float(i / 3)};
}

void Overlay2D::DrawRect(const Rect& rect, const Color& color) {
    OverlayCommand c;
    c.rect = rect;
    c.color = color;
    commands_.push_back(std::move(c));
}

void Overlay2D::DrawImage(const Rect& rect, const Texture& texture, const Color& color, const Rect& uv) {
    OverlayCommand c;
    c.rect = rect;
    c.color = color;
    c.texture = &texture;
    c.uv = uv;
    commands_.push_back(std::move(c));
}

void Overlay2D::DrawText(std::string text, const Vector2& position, float pixelSize, const Color& color,
                         TextAnchor anchor) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Text;
    c.text = std::move(text);
    c.position = position;
    c.pixelSize = pixelSize;
    c.color = color;
    c.anchor = anchor;
    commands_.push_back(std::move(c));
}

} // namespace engine
