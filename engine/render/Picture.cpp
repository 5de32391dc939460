/*
 * Reads single pixels of an RGBA8 picture as colours from 0 to 1 and writes whole pictures as PNG
 * files, both allowing for rows stored from the bottom up.
 */
#include "engine/render/Picture.h"

#include "engine/core/Errors.h"

#include <stb_image_write.h>

namespace engine {

Color Picture::PixelAt(int x, int y) const {
    if (x < 0 || x >= width) throw ArgumentOutOfRange("x");
    if (y < 0 || y >= height) throw ArgumentOutOfRange("y");
    // In a bottom-up picture of height 4, y 0 is stored in row 3.
    int row = bottomUp ? height - 1 - y : y;
    const std::uint8_t* p = &rgba[(std::size_t(row) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void WritePng(const std::string& path, const Picture& image) {
    if (image.width <= 0 || image.height <= 0) throw ArgumentOutOfRange("image", "Cannot write an empty image");
    if (image.rgba.size() != std::size_t(image.width) * image.height * 4)
        throw ArgumentOutOfRange("image", "The image's pixel data does not match its size");
    // The flip flag is global to stb_image_write, so it is reset after the write, before a failure
    // can throw.
    stbi_flip_vertically_on_write(image.bottomUp ? 1 : 0);
    int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) throw EngineError("Could not write the PNG file " + path);
}

} // namespace engine
