#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void TextMesh::Prepare(TextRasterizer& rasterizer) {
    const int size = std::clamp(fontSize, 4, 256);
    if (texture_ && renderedText_ == text && renderedSize_ == size && renderedAlign_ == alignment) return;
    texture_ = rasterizer.Render(text, float(size), alignment);
    renderedText_ = text;
    renderedSize_ = size;
    renderedAlign_ = alignment;
}

Vector2 TextMesh::WorldSize() const {
    if (!texture_ || renderedSize_ <= 0) return {0, 0};
    // One line is characterSize high: the font's pixel size maps onto it.
    float perPixel = characterSize / float(renderedSize_);
    return {texture_->Width() * perPixel, texture_->Height() * perPixel};
}

bool TextMesh::MakeItem(RenderItem& out) {
    if (!texture_ || text.empty() || color.a <= 0) return false;
    material_.lit = false;
    material_.blend = BlendMode::Alpha;
    material_.receiveShadows = false;
    material_.color = color;
    material_.texture = texture_;
    Vector2 size = WorldSize();
    const int i = static_cast<int>(anchor);
    const float cx = 0.5f * float(i % 3), cy = 0.5f * float(i / 3);
    // The quad is centred on its origin; shift it so the anchor point lands on the object.
    Vector3 centre((0.5f - cx) * size.x, (cy - 0.5f) * size.y, 0);
    out.mesh = BuiltinMesh(PrimitiveType::Quad).get();
    out.material = &material_;
    out.model = glm::scale(glm::translate(transform().localToWorldMatrix(), centre), Vector3(size, 1));
    out.tint = {1, 1, 1, 1};
    out.castShadows = false;
    return true;
}

} // namespace engine
