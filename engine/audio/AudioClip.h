#pragma once
// A sound in memory: interleaved signed 16-bit samples at a sample rate and channel count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sample rate and channel count of 16-bit audio (the device's, once it is open).
struct AudioFormat {
    int frequency = 44100; ///< samples per second per channel
    int channels = 2;      ///< 1 mono, 2 stereo
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

/// An immutable clip. Shared between the sources that play it (std::shared_ptr<const AudioClip>);
/// the audio device may read its samples for as long as any holder keeps it.
class AudioClip {
public:
    /// A clip of interleaved samples (their count a multiple of the channel count).
    /// Throws ArgumentOutOfRange on a format below 1 Hz or 1 channel, or a ragged sample count.
    AudioClip(std::string name, AudioFormat format, std::vector<std::int16_t> samples);

    /// Reads a WAV file and converts it to `format`. Throws EngineError naming the file and
    /// SDL's reason when it cannot be read or converted. The clip's name is the path.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, AudioFormat format);

    /// The same sound in another format (resampled and remixed by SDL).
    std::shared_ptr<const AudioClip> ConvertedTo(AudioFormat format) const;

    /// The name callers and data files use ("pop"), or the file it came from.
    const std::string& Name() const { return name_; }
    /// The sample rate and channel count of Samples().
    const AudioFormat& Format() const { return format_; }
    /// Interleaved samples, channel by channel within each frame.
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    /// Sample frames (one sample per channel each).
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(format_.channels); }
    /// Length in seconds.
    double Duration() const { return static_cast<double>(FrameCount()) / format_.frequency; }
    /// Size of the sample data in bytes.
    std::size_t ByteSize() const { return samples_.size() * sizeof(std::int16_t); }

private:
    std::string name_;
    AudioFormat format_;
    std::vector<std::int16_t> samples_;
};

} // namespace engine
