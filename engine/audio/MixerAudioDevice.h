#pragma once
// The real device: SDL2_mixer channels on SDL's audio driver. Clips become mixer chunks without
// a copy (Mix_QuickLoad_RAW), so each chunk keeps its clip alive and is freed before it.
#include "engine/audio/AudioDevice.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// SDL2_mixer with one mixer channel per device channel. One at a time per process (the mixer
/// is a process-wide library).
class MixerAudioDevice : public AudioDevice {
public:
    /// Opens the audio subsystem and the mixer asking for `format`; the format actually given
    /// may differ (see Format). On failure returns nothing and puts the reason in `why`.
    static std::unique_ptr<MixerAudioDevice> Open(AudioFormat format, int channels, std::string& why);
    /// Halts every channel, frees every chunk, closes the mixer and the audio subsystem.
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    const AudioFormat& Format() const override { return format_; }
    bool IsNull() const override { return false; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int priority) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetAllPaused(bool paused) override;
    bool AllPaused() const override { return allPaused_; }
    /// Frees the chunks of clips that nobody else holds any more and that no channel plays.
    void Update(double deltaTime) override;

    /// Number of clips with a chunk, for tests.
    std::size_t ChunkCount() const { return chunks_.size(); }

private:
    MixerAudioDevice(AudioFormat format, int channels);

    struct Chunk {
        std::weak_ptr<const AudioClip> source;   ///< the clip as its callers hold it
        /// The samples the chunk reads (the clip itself, or its conversion), kept while it plays
        /// even if every other holder lets the clip go.
        std::shared_ptr<const AudioClip> played;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        std::uint32_t generation = 0;
        int priority = 128;
        std::uint64_t started = 0;
        const Mix_Chunk* chunk = nullptr;
        bool paused = false; ///< paused on its own (Pause), apart from a hold of all
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void FreeChunk(std::map<const AudioClip*, Chunk>::iterator it);
    bool Owns(VoiceId voice) const;

    AudioFormat format_;
    std::vector<Channel> channels_;
    std::map<const AudioClip*, Chunk> chunks_;
    std::uint64_t starts_ = 0;
    bool allPaused_ = false;
    std::vector<ChannelUse> uses_; ///< scratch of Play, one entry per channel
};

} // namespace engine
