#pragma once
// RGBA8 images in memory that the renderer samples: sprites, text, particle dots.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A picture of width x height RGBA pixels, row 0 at the top. Drawn with uv (0,0) at its
/// bottom-left corner. Changes raise Version() and are uploaded before the next draw.
class Texture {
public:
    /// A texture of that size; `rgba` holds width * height * 4 bytes, or is empty for transparent
    /// black. Throws ArgumentOutOfRange for a negative size or a wrong byte count.
    Texture(int width, int height, std::vector<std::uint8_t> rgba = {});
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// Replaces every pixel; the byte count must stay width * height * 4 (else ArgumentOutOfRange).
    void SetPixels(std::vector<std::uint8_t> rgba);
    /// Sets one pixel (x from the left, y from the top); throws ArgumentOutOfRange outside.
    void SetPixel(int x, int y, const Color& color);
    /// The colour of one pixel (x from the left, y from the top); throws ArgumentOutOfRange outside.
    Color GetPixel(int x, int y) const;

    /// Smooth sampling (true) or nearest pixel.
    bool linearFilter = true;
    /// Repeat outside 0..1 (true) or clamp to the edge.
    bool repeat = false;
    /// Build mipmaps at upload, for textures seen small or at an angle (3D text).
    bool mipmaps = false;

    std::uint64_t Version() const { return version_; }
    /// Unique in the process, for GPU caches.
    std::uint64_t Uid() const { return uid_; }

    /// A shared 1 x 1 white texture.
    static std::shared_ptr<const Texture> White();
    /// A shared round dot with soft edges, the default particle look.
    static std::shared_ptr<const Texture> SoftDot();

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t uid_;
};

} // namespace engine
