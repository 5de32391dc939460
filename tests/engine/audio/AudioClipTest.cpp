/*
 * Writes small WAV files to the test temp directory and checks what AudioClip makes of them and of
 * samples handed over directly. WriteWav builds its header with Put32 and Put16 around generated
 * 8-bit samples, and the loading test reads the file back in a different rate, width and channel
 * count. The other tests check that conversion keeps the length and that malformed input ends in
 * an exception.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

// WAV fields are little-endian, so the lowest byte goes first whatever the byte order of the
// machine: 36 becomes 24 00 00 00 in hex.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, std::uint16_t v) {
    s += char(v & 0xff);
    s += char(v >> 8);
}

// A minimal 8-bit mono PCM WAV file of `frames` samples of a square wave.
std::string WriteWav(const std::string& name, int rate, int frames) {
    std::string data;
    // The level flips every 20 samples. Unsigned 8-bit audio rests at 0x80, so 0x20 and 0xe0 lie
    // 96 below and above silence.
    for (int i = 0; i < frames; ++i) data += char((i / 20) % 2 ? 0xe0 : 0x20);
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 gives 36, plus the
    // samples.
    Put32(w, 36 + static_cast<std::uint32_t>(data.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1); // PCM
    Put16(w, 1); // mono
    Put32(w, static_cast<std::uint32_t>(rate));
    Put32(w, static_cast<std::uint32_t>(rate)); // bytes per second
    Put16(w, 1);
    Put16(w, 8);
    w += "data";
    Put32(w, static_cast<std::uint32_t>(data.size()));
    w += data;
    std::string path = ::testing::TempDir() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // caller opens it.
    std::ofstream(path, std::ios::binary) << w;
    return path;
}

TEST(AudioClip, LoadsAWavIntoTheGivenFormat) {
    std::string path = WriteWav("square.wav", 11025, 2205); // 0.2 s
    auto clip = AudioClip::LoadWav(path, {44100, 2});
    EXPECT_EQ(clip->Format(), (AudioFormat{44100, 2}));
    EXPECT_NEAR(clip->Duration(), 0.2, 0.01);
    int peak = 0;
    // Widening to 16 bits scales a swing of 96 by 256 to about 24576, well past the 10000 asked
    // for below.
    for (std::int16_t v : clip->Samples()) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 10000) << "8-bit samples are widened to 16 bits, not left near zero";
}

TEST(AudioClip, ConversionKeepsTheDuration) {
    // Samples are interleaved: 88200 values in two channels are 44100 frames, which is one second.
    std::vector<std::int16_t> samples(44100 * 2, 1000);
    AudioClip clip("tone", {44100, 2}, samples);
    auto half = clip.ConvertedTo({22050, 1});
    EXPECT_EQ(half->Format(), (AudioFormat{22050, 1}));
    EXPECT_NEAR(half->Duration(), 1.0, 0.01);
}

TEST(AudioClip, BadInputIsRefused) {
    // Three samples cannot fill whole stereo frames.
    EXPECT_THROW(AudioClip("x", {44100, 2}, std::vector<std::int16_t>(3)), ArgumentOutOfRange);
    EXPECT_THROW(AudioClip("x", {0, 2}, {}), ArgumentOutOfRange);
    std::string garbage = ::testing::TempDir() + "/garbage.wav";
    std::ofstream(garbage, std::ios::binary) << "RIFF but not really";
    for (const std::string& path : {std::string("/nonexistent/x.wav"), garbage}) {
        try {
            AudioClip::LoadWav(path, {});
            ADD_FAILURE() << path;
        } catch (const EngineError& e) {
            // rfind with start 0 can match only at the front, so the message must begin with the
            // path.
            EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot read the sound: ", 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace engine
