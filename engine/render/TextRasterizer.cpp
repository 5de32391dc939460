/*
 * Turns strings into white-on-transparent textures with SDL_ttf and caches them by text, whole
 * pixel size and alignment. Fonts are opened on demand, one per size, and measuring and rendering
 * round the size alike. Rendering stamps a cache entry with the current frame number; EndFrame
 * advances that number and drops entries left unstamped too long. Without a font, measuring falls
 * back to an estimate and rendering gives null.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// An entry stamped in frame 10 is still kept at frame 310 and dropped when the counter reaches
// 311.
constexpr std::uint64_t KEEP_FRAMES = 300;

// Rounds before clamping, so 23.6 gives 24 and 0 gives 1.
int PixelSizeOf(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512); }

} // namespace

TextRasterizer::TextRasterizer(std::string fontPath) : path_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        Log::Error("Text: SDL_ttf could not start: {}", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    // Open one size now so a missing font is reported at start-up, not at the first label.
    available_ = FontAt(24) != nullptr;
    if (!available_) Log::Error("Text: cannot open the font {}: {}", path_, TTF_GetError());
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
// TTF_Init succeeded.
TextRasterizer::~TextRasterizer() {
    cache_.clear();
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

// A size that fails to open is stored as null too, so the file is not tried again for it.
_TTF_Font* TextRasterizer::FontAt(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = ttfStarted_ ? TTF_OpenFont(path_.c_str(), size) : nullptr;
    fonts_.emplace(size, font);
    return font;
}

Vector2 TextRasterizer::Measure(std::string_view text, float pixelSize) {
    if (text.empty()) return {0, 0};
    const int size = PixelSizeOf(pixelSize);
    TTF_Font* font = available_ ? FontAt(size) : nullptr;
    float width = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= lets a trailing newline count as an empty last line: "a\n" measures as two lines.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        else w = static_cast<int>(std::lround(0.55f * size * line.size()));
        width = std::max(width, float(w));
        ++lines;
        start = end + 1;
    }
    float lineHeight = font ? float(TTF_FontLineSkip(font)) : 1.2f * size;
    // With a font, the first line takes the full font height and each further line adds one line
    // skip.
    float height = font ? float(TTF_FontHeight(font)) + lineHeight * (lines - 1) : lineHeight * lines;
    return {width, height};
}

std::shared_ptr<const Texture> TextRasterizer::Render(const std::string& text, float pixelSize, TextAlign align) {
    if (text.empty() || !available_) return nullptr;
    const int size = PixelSizeOf(pixelSize);
    auto key = std::make_tuple(text, size, static_cast<int>(align));
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = FontAt(size);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    // A wrap length of 0 breaks lines at newlines only.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!glyphs) {
        Log::Warning("Text: cannot render \"{}\": {}", text, TTF_GetError());
        return nullptr;
    }
    // Converting fixes the byte order to R, G, B, A, the layout Texture stores.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
        Log::Warning("Text: cannot convert \"{}\": {}", text, SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(std::size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[std::size_t(y) * rgba->w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    texture->mipmaps = true;
    cache_[key] = {texture, frame_};
    return texture;
}

void TextRasterizer::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Erasing releases only the cache's reference; a label still holding the texture keeps it
        // alive.
        if (frame_ - it->second.lastUsed > KEEP_FRAMES) it = cache_.erase(it);
        else ++it;
    }
}

} // namespace engine
