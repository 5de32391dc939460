/*
 * Decodes a PNG into RGB bytes and judges rectangles of it by how many pixels satisfy a colour
 * predicate. Measure and CountOf both walk pixels through ForEachPixel, which clips the region
 * first, so callers may pass rectangles that overhang the picture. The two assertions at the end
 * build on these numbers and add Describe's text when they fail. Nothing is shared between calls:
 * a Tone carries its own limits, captured by value.
 */
#include "tests/support/Pictures.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_set>

namespace testing_support {

namespace {

// The region's part inside the picture (possibly of no pixels).
Region Clip(const Image& image, const Region& r) {
    // Works on corners, so cutting the left edge also shortens the width: x -5 and width 20 in a
    // picture 100 wide give x 0 and width 15. A region wholly outside, such as x 120 and width 10,
    // would come out negative and is held at 0.
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.width, image.width), y1 = std::min(r.y + r.height, image.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

template <class F> void ForEachPixel(const Image& image, const Region& region, F&& f) {
    // Image::At checks no bounds, so this clipping is what keeps its index inside the buffer.
    const Region c = Clip(image, region);
    for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x) f(image.At(x, y));
}

std::string Percent(float share) {
    std::ostringstream out;
    // Three significant digits, not three decimals: 0.12345 prints as 12.3 % and 0.001234 as 0.123
    // %.
    out.precision(3);
    out << share * 100 << " %";
    return out.str();
}

} // namespace

Region RegionOf(float x, float y, float width, float height) {
    // Both edges are rounded, not the width: x 10.6 and width 5 reach 15.6, so pixels 10 to 15 are
    // covered, a width of 6.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = static_cast<int>(std::ceil(x + width)), y1 = static_cast<int>(std::ceil(y + height));
    return {x0, y0, x1 - x0, y1 - y0};
}

Region Around(float x, float y, int half) {
    return {static_cast<int>(std::lround(x)) - half, static_cast<int>(std::lround(y)) - half, 2 * half, 2 * half};
}

Rgb Image::At(int x, int y) const {
    // Rows lie one after another without padding, three bytes a pixel: in a picture 4 wide, (1, 2)
    // starts at byte (2 * 4 + 1) * 3 = 27.
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
}

Image ReadPng(const std::string& path) {
    Image image;
    int n = 0;
    // The last argument forces three channels whatever the file holds, which the size computed
    // below relies on; n receives the file's own count and goes unused.
    unsigned char* px = stbi_load(path.c_str(), &image.width, &image.height, &n, 3);
    if (!px) return {};
    image.rgb.assign(px, px + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(px);
    return image;
}

Tone Near(Rgb c, int tolerance) {
    std::ostringstream name;
    name << "near (" << c.r << ", " << c.g << ", " << c.b << ") +-" << tolerance;
    return {name.str(), [c, tolerance](const Rgb& p) {
                return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
            }};
}

Tone Hue(float degrees, float spread, float minSaturation, float minValue) {
    std::ostringstream name;
    name << "hue " << degrees << " +-" << spread;
    return {name.str(), [=](const Rgb& p) {
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                // Black and grey have no hue, and leaving here also keeps the divisions below from
                // dividing by zero.
                if (hi == 0 || hi - lo == 0) return false;
                const float value = hi / 255.0f, saturation = float(hi - lo) / float(hi);
                if (value < minValue || saturation < minSaturation) return false;
                const float d = float(hi - lo);
                // The highest channel picks the third of the colour circle. Adding 6 before fmod
                // keeps reds that lean to blue positive: (200, 0, 50) gives -0.25 + 6 = 5.75, so
                // 345 degrees.
                float h = hi == p.r ? 60 * std::fmod((p.g - p.b) / d + 6, 6.0f)
                          : hi == p.g ? 60 * ((p.b - p.r) / d + 2)
                                      : 60 * ((p.r - p.g) / d + 4);
                float off = std::fabs(h - degrees);
                // Takes the shorter way round the circle: 345 degrees is 15 from red at 0, not
                // 345.
                off = std::min(off, 360 - off);
                return off <= spread;
            }};
}

Tone White(int minChannel, int maxSpread) {
    return {"white", [=](const Rgb& p) {
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                return lo >= minChannel && hi - lo <= maxSpread;
            }};
}

Tone Dark(int maxChannel) {
    return {"dark", [=](const Rgb& p) { return std::max({p.r, p.g, p.b}) <= maxChannel; }};
}

RegionStats Measure(const Image& image, const Region& region) {
    RegionStats s;
    std::unordered_set<int> colours;
    long long r = 0, g = 0, b = 0;
    ForEachPixel(image, region, [&](const Rgb& p) {
        ++s.pixels;
        r += p.r;
        g += p.g;
        b += p.b;
        // Packs the channels into separate bytes of one int, so two pixels share an entry only
        // when their colours are identical.
        colours.insert((p.r << 16) | (p.g << 8) | p.b);
    });
    s.distinctColours = static_cast<int>(colours.size());
    // Without pixels the means keep their zeros instead of dividing by zero.
    if (s.pixels > 0) {
        s.mean = {int(r / s.pixels), int(g / s.pixels), int(b / s.pixels)};
        s.meanBrightness = float(r + g + b) / (3.0f * float(s.pixels));
    }
    return s;
}

int CountOf(const Image& image, const Region& region, const Tone& tone) {
    int in = 0;
    ForEachPixel(image, region, [&](const Rgb& p) { in += tone.matches(p); });
    return in;
}

float FractionOf(const Image& image, const Region& region, const Tone& tone) {
    const Region inside = Clip(image, region);
    // The share is taken of the clipped area, so a region half outside the picture can still reach
    // 1.
    const int all = inside.width * inside.height;
    return all > 0 ? float(CountOf(image, region, tone)) / float(all) : 0.0f;
}

std::string Describe(const Image& image, const Region& region) {
    const RegionStats s = Measure(image, region);
    std::ostringstream out;
    out << "mean (" << s.mean.r << ", " << s.mean.g << ", " << s.mean.b << "), brightness " << int(s.meanBrightness)
        << ", " << s.distinctColours << " colours over " << region.width << " x " << region.height << " at ("
        << region.x << ", " << region.y << ") of a " << image.width << " x " << image.height << " picture";
    return out.str();
}

::testing::AssertionResult NotOneColour(const Image& image, int minColours) {
    if (image.Empty()) return ::testing::AssertionFailure() << "no picture was read";
    const RegionStats s = Measure(image, image.Whole());
    if (s.distinctColours >= minColours) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame is nearly one colour: " << Describe(image, image.Whole());
}

::testing::AssertionResult Shows(const Image& image, const Region& region, const Tone& tone, float atLeast,
                                 float atMost) {
    // Checked first because an empty picture has a share of 0, which would pass when atLeast is 0.
    if (image.Empty()) return ::testing::AssertionFailure() << "no picture was read";
    const float share = FractionOf(image, region, tone);
    if (share >= atLeast && share <= atMost) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Percent(share) << " of the region is " << tone.name << ", expected "
                                         << Percent(atLeast) << " to " << Percent(atMost) << ": "
                                         << Describe(image, region);
}

} // namespace testing_support
