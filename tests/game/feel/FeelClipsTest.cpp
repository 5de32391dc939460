// The feel's synthesised clips: short, audible, the same every time, findable by the names the
// scene's EasySounds uses.
#include "app/Registration.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Errors.h"
#include "game/feel/FeelClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Integer division puts the limits at 8191 and 29490, so a peak from 8192 to 29489 passes. The
// peak is the largest magnitude over the samples of both channels, while the ending check reads
// just the very last sample. Generating the clip a second time and comparing every sample is what
// catches randomness or leftover state in the synthesis.
TEST(FeelClips, EachIsShortAudibleAndRepeatable) {
    const engine::AudioFormat format{44100, 2};
    for (std::string_view name : FeelClips::NAMES) {
        auto clip = FeelClips::Generate(name, format);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Duration(), 0.05) << name;
        EXPECT_LE(clip->Duration(), 1.2) << name << ": a game sound, not a tune";
        int peak = 0;
        for (auto s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 4) << name << " is audible";
        EXPECT_LT(peak, 32767 * 9 / 10) << name << " leaves headroom for the others";
        EXPECT_LT(std::abs(clip->Samples().back()), 200) << name << " ends without a click";
        EXPECT_EQ(clip->Samples(), FeelClips::Generate(name, format)->Samples()) << name;
    }
    EXPECT_THROW(FeelClips::Generate("fanfare", format), engine::ArgumentOutOfRange);
}

// The reset comes before registration, so clips left by an earlier test in the same process cannot
// answer for these.
TEST(FeelClips, RegistrationMakesThemFindableAndKeepsTheStockSounds) {
    engine::AudioClips::Reset();
    app::RegisterAllTypes();
    for (std::string_view name : FeelClips::NAMES) EXPECT_NE(engine::AudioClips::Find(name), nullptr) << name;
    EXPECT_DOUBLE_EQ(engine::AudioClips::Find("pop")->Duration(), 0.12) << "the stock pop is untouched";
}
