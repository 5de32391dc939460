#pragma once
// The screen-space layer drawn after the 3D picture: rectangles, images and text in pixels,
// in the order they were given (later over earlier), blended by alpha.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

/// A rectangle in pixels: x to the right and y DOWN from the top-left corner of the screen.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

/// Which point of a text's box sits on the position it is drawn at.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// The offset of the anchor point inside a box of `size` (0, half or all of each side).
Vector2 AnchorOffset(TextAnchor anchor, const Vector2& size);

/// One thing to draw in the overlay.
struct OverlayCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    /// Quad: where it goes. Text: unused (see position).
    Rect rect;
    /// Multiplies the texture (or is the quad's colour); its alpha fades the command.
    Color color{1, 1, 1, 1};
    /// Quad: the image, or none for a flat colour. Valid for the frame only.
    const Texture* texture = nullptr;
    /// Quad: the part of the image shown, in uv (0,0 bottom-left of the image).
    Rect uv{0, 0, 1, 1};
    /// Text: the string (UTF-8, newlines break lines), its height in pixels, where and how anchored.
    std::string text;
    float pixelSize = 24;
    Vector2 position{0};
    TextAnchor anchor = TextAnchor::UpperLeft;
};

/// The overlay of one frame, filled afresh (after Clear) by whoever draws the interface.
class Overlay2D {
public:
    /// A flat rectangle.
    void DrawRect(const Rect& rect, const Color& color);
    /// An image stretched over `rect`, tinted by `color`; `uv` picks the part of the image.
    /// The texture must stay alive until the frame is drawn.
    void DrawImage(const Rect& rect, const Texture& texture, const Color& color = {}, const Rect& uv = {0, 0, 1, 1});
    /// Text `pixelSize` high whose anchor point sits at `position`.
    void DrawText(std::string text, const Vector2& position, float pixelSize, const Color& color,
                  TextAnchor anchor = TextAnchor::UpperLeft);

    const std::vector<OverlayCommand>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }
    void Clear() { commands_.clear(); }

private:
    std::vector<OverlayCommand> commands_;
};

} // namespace engine
