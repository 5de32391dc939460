/*
 * Turns sound data of other formats into interleaved 16-bit clips through SDL. LoadWav and
 * ConvertedTo both hand raw bytes to Convert, then pass the resulting samples to the constructor,
 * which checks the format and the frame count. Convert reports failure by returning false, and its
 * callers turn that into an EngineError carrying SDL's error text.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Errors.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>

namespace engine {
namespace {

// Converts raw audio from `from` (any SDL format) into 16-bit samples of `to`.
// Returns false with SDL's error set when SDL cannot convert.
bool Convert(SDL_AudioFormat fromFormat, int fromChannels, int fromRate, const Uint8* data,
             Uint32 bytes, AudioFormat to, std::vector<std::int16_t>& out) {
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, fromFormat, static_cast<Uint8>(fromChannels), fromRate,
                                  AUDIO_S16SYS, static_cast<Uint8>(to.channels), to.frequency);
    if (built < 0) return false;
    // SDL converts in place, so the buffer needs room for the input grown by len_mult, not just
    // for the input itself.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    if (bytes > 0) std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (built > 0 && SDL_ConvertAudio(&cvt) < 0) return false;
    // When built is 0 no conversion is needed, and the bytes already in the buffer are the result.
    std::size_t outBytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(to.channels);
    // Drops a trailing partial frame, which the AudioClip constructor would reject: 4410 bytes of
    // stereo become 4408, or 2204 samples.
    outBytes -= outBytes % frameBytes;
    out.resize(outBytes / sizeof(std::int16_t));
    if (outBytes > 0) std::memcpy(out.data(), buffer.data(), outBytes);
    return true;
}

} // namespace

AudioClip::AudioClip(std::string name, AudioFormat format, std::vector<std::int16_t> samples)
    : name_(std::move(name)), format_(format), samples_(std::move(samples)) {
    if (format_.frequency < 1) throw ArgumentOutOfRange("format", "sample rate below 1 Hz");
    // Has to come before the modulo below, which would divide by zero with no channels.
    if (format_.channels < 1 || format_.channels > 8)
        throw ArgumentOutOfRange("format", "channel count outside 1..8");
    if (samples_.size() % static_cast<std::size_t>(format_.channels) != 0)
        throw ArgumentOutOfRange("samples", "sample count is not a whole number of frames");
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, AudioFormat format) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes))
        throw EngineError(fmt::format("{}: cannot read the sound: {}", path, SDL_GetError()));
    std::vector<std::int16_t> samples;
    bool ok = Convert(wav.format, wav.channels, wav.freq, data, bytes, format, samples);
    // Freed before the result is checked, so a failed conversion releases SDL's buffer too.
    SDL_FreeWAV(data);
    if (!ok) throw EngineError(fmt::format("{}: cannot convert the sound: {}", path, SDL_GetError()));
    return std::make_shared<const AudioClip>(path, format, std::move(samples));
}

// Equal formats still give a new clip with its own copy of the samples.
std::shared_ptr<const AudioClip> AudioClip::ConvertedTo(AudioFormat format) const {
    std::vector<std::int16_t> samples;
    if (!Convert(AUDIO_S16SYS, format_.channels, format_.frequency,
                 reinterpret_cast<const Uint8*>(samples_.data()), static_cast<Uint32>(ByteSize()),
                 format, samples))
        throw EngineError(fmt::format("{}: cannot convert the sound: {}", name_, SDL_GetError()));
    return std::make_shared<const AudioClip>(name_, format, std::move(samples));
}

} // namespace engine
