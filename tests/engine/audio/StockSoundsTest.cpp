/*
 * Generates the built-in sounds and measures their samples, since there are no reference
 * recordings to compare with. Length, loudness, clean start and end, and equal channels are
 * checked in a stereo and a mono format. The second test checks that generation is repeatable and
 * that only exact names are accepted.
 */
#include "engine/audio/StockSounds.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

TEST(StockSounds, EachHasItsLengthAndIsAudible) {
    const std::pair<const char*, double> lengths[] = {
        {"pop", 0.12}, {"knock", 0.18}, {"whoosh", 0.5}, {"chargeup", 0.9}, {"boom", 1.4}};
    for (AudioFormat format : {AudioFormat{44100, 2}, AudioFormat{22050, 1}}) {
        for (auto [name, seconds] : lengths) {
            auto clip = StockSounds::Generate(name, format);
            SCOPED_TRACE(name);
            EXPECT_EQ(clip->Name(), name);
            EXPECT_EQ(clip->Format(), format);
            EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(std::llround(seconds * format.frequency)));
            // Rounding to whole frames may shift the length by less than one frame, which is the
            // tolerance here.
            EXPECT_NEAR(clip->Duration(), seconds, 1.0 / format.frequency);

            const auto& s = clip->Samples();
            int peak = 0;
            double energy = 0;
            for (std::int16_t v : s) {
                peak = std::max(peak, std::abs(int(v)));
                // Summed as double because five squares near the peak of about 22937 already
                // exceed a 32-bit int.
                energy += double(v) * v;
            }
            // Dividing by 32768 turns the result into a fraction of full scale, so 0.05 means five
            // percent.
            double rms = std::sqrt(energy / double(s.size())) / 32768;
            EXPECT_NEAR(peak, 0.7 * 32767, 2) << "normalised to the same peak";
            EXPECT_GT(rms, 0.05) << "not silent";
            EXPECT_LT(std::abs(int(s.front())), 2000) << "starts without a click";
            EXPECT_EQ(s.back(), 0) << "fades out to nothing";
            if (format.channels == 2) {
                // Left and right samples alternate and must match. ASSERT stops at the first
                // difference instead of reporting thousands.
                for (std::size_t i = 0; i < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]);
            }
        }
    }
}

TEST(StockSounds, SameEveryTimeAndUnknownNamesRefused) {
    AudioFormat f{48000, 2};
    // Two separate generations must agree sample for sample, so any noise in the sound has to be
    // repeatable.
    EXPECT_EQ(StockSounds::Generate("whoosh", f)->Samples(), StockSounds::Generate("whoosh", f)->Samples());
    auto all = StockSounds::GenerateAll(f);
    ASSERT_EQ(all.size(), StockSounds::NAMES.size());
    EXPECT_EQ(all[4]->Name(), "boom");
    EXPECT_THROW(StockSounds::Generate("Pop", f), ArgumentOutOfRange) << "names are exact";
    EXPECT_THROW(StockSounds::Duration("bang"), ArgumentOutOfRange);
}

} // namespace
} // namespace engine
