#pragma once
// Text to pictures through SDL2_ttf: the overlay's text and the 3D labels both use it.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

struct _TTF_Font;

namespace engine {

/// The font the game uses when nothing else is asked for.
inline constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// How the lines of a text with several lines line up with each other.
enum class TextAlign { Left, Center, Right };

/// Renders strings in one font at any pixel size and keeps the results for reuse. Works
/// without a display. When the font file cannot be opened it logs once, measures with an
/// estimate and renders nothing, so a missing font never stops the game.
class TextRasterizer {
public:
    explicit TextRasterizer(std::string fontPath = DEFAULT_FONT_PATH);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// Whether the font could be opened.
    bool Available() const { return available_; }
    /// Size in pixels of `text` drawn `pixelSize` high (newlines break lines); zero for "".
    Vector2 Measure(std::string_view text, float pixelSize);
    /// White text on transparent, or none for "" or without a font. The same request returns the
    /// same texture while it stays in the cache.
    std::shared_ptr<const Texture> Render(const std::string& text, float pixelSize, TextAlign align = TextAlign::Left);
    /// Call once a frame: drops cached texts no one asked for in the last few hundred frames.
    void EndFrame();
    /// Number of texts in the cache.
    std::size_t CachedCount() const { return cache_.size(); }

private:
    _TTF_Font* FontAt(int size);
    std::string path_;
    bool available_ = false;
    bool ttfStarted_ = false;
    std::map<int, _TTF_Font*> fonts_;
    struct Entry {
        std::shared_ptr<const Texture> texture;
        std::uint64_t lastUsed;
    };
    std::map<std::tuple<std::string, int, int>, Entry> cache_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
