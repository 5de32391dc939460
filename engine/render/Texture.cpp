/*
 * Stores RGBA8 pixels in memory together with a uid and a version that let a GPU cache notice
 * changes. Each constructed texture, copies included, takes a fresh uid, while edits and
 * assignment keep the uid and raise the version. The pixel buffer holds width * height * 4 bytes,
 * which the offset arithmetic of the pixel accessors relies on.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Atomic, so textures created on different threads still get different numbers.
std::uint64_t NextUid() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Clamps first, so out-of-range colours saturate instead of wrapping; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), uid_(NextUid()) {
    if (width < 0) throw ArgumentOutOfRange("width", "A texture cannot have a negative width");
    if (height < 0) throw ArgumentOutOfRange("height", "A texture cannot have a negative height");
    // Needs the sign checks above, as a negative size would convert to a huge unsigned one.
    // Widening before multiplying keeps large sizes from overflowing int.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (rgba.empty()) rgba.assign(bytes, 0);
    if (rgba.size() != bytes) throw ArgumentOutOfRange("rgba", "The pixel data does not match the texture size");
    pixels_ = std::move(rgba);
}

// The copy is a separate texture to any cache, so its version can start again at 1.
Texture::Texture(const Texture& o)
    : linearFilter(o.linearFilter), repeat(o.repeat), mipmaps(o.mipmaps), width_(o.width_), height_(o.height_),
      pixels_(o.pixels_), uid_(NextUid()) {}

Texture& Texture::operator=(const Texture& o) {
    if (this != &o) {
        linearFilter = o.linearFilter;
        repeat = o.repeat;
        mipmaps = o.mipmaps;
        width_ = o.width_;
        height_ = o.height_;
        pixels_ = o.pixels_;
        // The uid stays the same, so only the raised version reveals the new contents and possibly
        // new size.
        ++version_;
    }
    return *this;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) throw ArgumentOutOfRange("rgba", "The pixel data does not match the texture size");
    pixels_ = std::move(rgba);
    ++version_;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || x >= width_) throw ArgumentOutOfRange("x");
    if (y < 0 || y >= height_) throw ArgumentOutOfRange("y");
    // Four bytes per pixel, rows from the top: in a texture 4 wide, pixel (1, 2) starts at (2 * 4
    // + 1) * 4 = 36.
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || x >= width_) throw ArgumentOutOfRange("x");
    if (y < 0 || y >= height_) throw ArgumentOutOfRange("y");
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<const Texture> Texture::White() {
    static const std::shared_ptr<const Texture> white =
        std::make_shared<const Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

std::shared_ptr<const Texture> Texture::SoftDot() {
    static const std::shared_ptr<const Texture> dot = [] {
        const int n = 64;
        std::vector<std::uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Takes the pixel's centre and maps it to -1..1, so the dot is symmetric: column 0
                // gives about -0.98 and column 63 about 0.98.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid core, smooth falloff to the rim.
                float a = std::clamp((1.0f - d) / 0.6f, 0.0f, 1.0f);
                // Smoothstep on alpha only, colour stays white: opaque up to distance 0.4, about
                // half at 0.7, zero from 1 outwards.
                px[(y * n + x) * 4 + 3] = ToByte(a * a * (3 - 2 * a));
            }
        auto t = std::make_shared<Texture>(n, n, std::move(px));
        t->mipmaps = true;
        return std::shared_ptr<const Texture>(t);
    }();
    return dot;
}

} // namespace engine
