#pragma once
// A captured picture and writing it as a PNG file.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels of a picture. `bottomUp` says the first row in memory is the bottom one, as
/// OpenGL reads a framebuffer back.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool bottomUp = false;

    /// The colour at (x from the left, y from the TOP); throws ArgumentOutOfRange outside.
    Color PixelAt(int x, int y) const;
};

/// Writes `image` to `path` as a PNG, top row first. Throws EngineError naming the path when the
/// file cannot be written, and ArgumentOutOfRange for an empty or inconsistent image.
void WritePng(const std::string& path, const Picture& image);

} // namespace engine
