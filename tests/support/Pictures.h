#pragma once
// Looking at screenshots in tests: a PNG read back as RGB and measured over regions of it by
// colour families and pixel counts, not exact pixel values, so that a change of lighting or of a
// font's hinting leaves a check standing while a black, empty or one-colour frame always fails it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

/// One pixel's colour, each channel 0..255.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A rectangle of pixels, x to the right and y down from the top-left corner (as screen points
/// and the overlay count them). Clipped to the picture wherever it is measured.
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    /// The same rectangle grown by `pixels` on every side (shrunk when negative).
    Region Grown(int pixels) const { return {x - pixels, y - pixels, width + 2 * pixels, height + 2 * pixels}; }
};

/// The pixels a rectangle in float pixels covers (an interface element's screen rect), rounded outwards.
Region RegionOf(float x, float y, float width, float height);
/// The same for anything with x, y, width and height (engine::Rect).
template <class R> Region RegionOf(const R& rect) { return RegionOf(rect.x, rect.y, rect.width, rect.height); }
/// A square of `2 * half` pixels a side centred on the point (x, y) (a projected world point).
Region Around(float x, float y, int half);

/// A decoded picture, RGB, row 0 at the top; empty when the file could not be read.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y); the caller keeps inside the picture.
    Rgb At(int x, int y) const;
    Region Whole() const { return {0, 0, width, height}; }
};

/// Reads `path` as a PNG (8-bit, any channel count, alpha dropped); an empty Image when the file
/// is missing or damaged.
Image ReadPng(const std::string& path);

/// A family of colours a check counts, with the name a failure message gives it.
struct Tone {
    std::string name;
    std::function<bool(const Rgb&)> matches;
};
/// Within `tolerance` of `colour` on every channel.
Tone Near(Rgb colour, int tolerance = 40);
/// One hue (degrees: 0 red, 60 yellow, 120 green, 180 cyan, 240 blue, 300 magenta) within
/// `spread` degrees, at least `minSaturation` and `minValue` (HSV, 0..1): the same paint lit
/// brighter or dimmer stays in it, grey and black never are.
Tone Hue(float degrees, float spread = 25, float minSaturation = 0.35f, float minValue = 0.3f);
/// White or nearly: every channel at least `minChannel`, and no more than `maxSpread` between
/// the highest and the lowest (text, pins, arrows).
Tone White(int minChannel = 200, int maxSpread = 45);
/// Dark: every channel at most `maxChannel` (shadows, dark panels, and a black frame).
Tone Dark(int maxChannel = 70);

/// What a region holds, over the part of it inside the picture.
struct RegionStats {
    int pixels = 0;
    /// Different exact colours: 1 for a flat fill, hundreds for a lit scene.
    int distinctColours = 0;
    /// Mean of the three channels over the region, 0..255.
    float meanBrightness = 0;
    Rgb mean;
};
RegionStats Measure(const Image& image, const Region& region);
/// How many of the region's pixels are in `tone`.
int CountOf(const Image& image, const Region& region, const Tone& tone);
/// The share 0..1 of the region's pixels in `tone`; 0 when the region misses the picture.
float FractionOf(const Image& image, const Region& region, const Tone& tone);
/// "mean (r, g, b), brightness B, N colours over W x H at (x, y)", for failure messages.
std::string Describe(const Image& image, const Region& region);

/// Passes when the picture was read and its whole frame is not one flat colour: at least
/// `minColours` distinct colours (a black or cleared frame has one).
::testing::AssertionResult NotOneColour(const Image& image, int minColours = 64);
/// Passes when between `atLeast` and `atMost` of the region's pixels are in `tone` (text is a
/// share of its box, a panel most of its own).
::testing::AssertionResult Shows(const Image& image, const Region& region, const Tone& tone, float atLeast,
                                 float atMost = 1.0f);

} // namespace testing_support
