#pragma once
// TextMesh: a line (or lines) of text standing in the world, like the labels on the gates.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/render/FrameData.h"
#include "engine/render/TextRasterizer.h"

#include <memory>
#include <string>

namespace engine {

/// Flat text in its object's xy plane, readable from a camera looking along the object's +z.
class TextMesh : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    /// Height of one line in world units (before the object's scale).
    float characterSize = 1;
    static constexpr Range CHARACTER_SIZE_RANGE{0, 10000};
    /// Which point of the text's box sits at the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// How the lines of a text with several lines line up.
    TextAlign alignment = TextAlign::Center;
    /// Pixel height the text is rasterised at: sharper when larger, usually 64.
    int fontSize = 64;
    /// The rasterised glyphs grow with its square.
    static constexpr Range FONT_SIZE_RANGE{1, 512};

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// Renders the text again when it, its size or alignment changed since the last call.
    void Prepare(TextRasterizer& rasterizer);
    /// The quad to draw after Prepare, or false when there is nothing to show. The item points
    /// into this component and is valid for the frame.
    bool MakeItem(RenderItem& out);
    /// The size of the text's box in world units (before scale), after Prepare.
    Vector2 WorldSize() const;

private:
    std::shared_ptr<const Texture> texture_;
    std::string renderedText_;
    int renderedSize_ = 0;
    TextAlign renderedAlign_ = TextAlign::Center;
    Material material_;
};

} // namespace engine
