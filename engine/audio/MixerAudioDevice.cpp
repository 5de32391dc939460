#include "engine/audio/MixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__linux__)
#include <dlfcn.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#if defined(__linux__)
// ALSA's handler type, declared here so that building needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// SDL loads ALSA itself and ALSA prints its failures (eight lines when there is no sound card)
// straight to stderr; the one warning the audio module logs says what matters. SDL's own log
// goes through ours.
void QuietAudioLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
#if defined(__linux__)
    // Opened once and kept: the same library SDL opens, so the handler stays set for it.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsa);
#endif
    SDL_LogSetOutputFunction(
        [](void*, int, SDL_LogPriority priority, const char* message) {
            if (priority >= SDL_LOG_PRIORITY_ERROR) Log::Error("SDL: {}", message);
            else if (priority >= SDL_LOG_PRIORITY_WARN) Log::Warning("SDL: {}", message);
            else Log::Info("SDL: {}", message);
        },
        nullptr);
}

#ifdef __EMSCRIPTEN__
// Browsers start a page's audio suspended until the player touches it, and only let it resume
// inside the handler of that touch (click, key). SDL's own resume listens for touchstart, which
// not every browser counts as such a gesture; pointerup, touchend and keydown all are.
EM_JS(void, ResumeAudioOnGesture, (), {
    var resume = function() {
        var sdl = Module["SDL2"];
        if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    };
    ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function(type) {
        document.addEventListener(type, resume, true);
    });
});
#endif

} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(AudioFormat format, int channels, std::string& why) {
    QuietAudioLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(format.frequency, AUDIO_S16SYS, format.channels, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 sampleFormat = 0;
    int outChannels = 0;
    Mix_QuerySpec(&frequency, &sampleFormat, &outChannels);
    // The mixer converts to the hardware itself, so 16-bit samples are what it takes from us.
    if (sampleFormat != AUDIO_S16SYS) {
        why = "the mixer did not open with 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channels);
#ifdef __EMSCRIPTEN__
    ResumeAudioOnGesture();
#endif
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice({frequency, outChannels}, channels));
}

MixerAudioDevice::MixerAudioDevice(AudioFormat format, int channels)
    : format_(format), channels_(static_cast<std::size_t>(channels)) {}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::FreeChunk(std::map<const AudioClip*, Chunk>::iterator it) {
    // Mix_FreeChunk halts any channel still reading the chunk before it goes.
    Mix_FreeChunk(it->second.chunk);
    for (Channel& c : channels_)
        if (c.chunk == it->second.chunk) c.chunk = nullptr;
    chunks_.erase(it);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    // Same address, different clip: the old one died and its memory was reused.
    if (it != chunks_.end() && it->second.source.lock() != clip) {
        FreeChunk(it);
        it = chunks_.end();
    }
    if (it != chunks_.end()) return it->second.chunk;
    std::shared_ptr<const AudioClip> played = clip->Format() == format_ ? clip : clip->ConvertedTo(format_);
    // QuickLoad_RAW neither copies nor converts and never writes: the buffer is only read.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(played->Samples().data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(played->ByteSize()));
    if (!chunk) {
        Log::Warning("audio: cannot play {}: {}", clip->Name(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.get(), Chunk{clip, std::move(played), chunk});
    return chunk;
}

bool MixerAudioDevice::Owns(VoiceId voice) const {
    return voice && voice.channel < channels_.size() &&
           channels_[voice.channel].generation == voice.generation;
}

VoiceId MixerAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int priority) {
    if (!clip || clip->Samples().empty()) return {};
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return {};
    // The scratch list keeps its room: a burst of pops starts voices without allocating.
    std::vector<ChannelUse>& uses = uses_;
    uses.clear();
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        uses.push_back({Mix_Playing(i) != 0, c.priority, c.started});
    }
    int index = ChooseChannel(uses, priority);
    if (index < 0) return {};
    Mix_HaltChannel(index);
    Mix_Volume(index, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play {}: {}", clip->Name(), Mix_GetError());
        return {};
    }
    Channel& c = channels_[static_cast<std::size_t>(index)];
    if (++c.generation == 0) c.generation = 1;
    c.priority = priority;
    c.started = ++starts_;
    c.chunk = chunk;
    c.paused = false;
    if (allPaused_) Mix_Pause(index);
    return {static_cast<std::uint32_t>(index), c.generation};
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (Owns(voice)) Mix_HaltChannel(static_cast<int>(voice.channel));
}

void MixerAudioDevice::Pause(VoiceId voice) {
    if (!IsPlaying(voice)) return;
    channels_[voice.channel].paused = true;
    Mix_Pause(static_cast<int>(voice.channel));
}

void MixerAudioDevice::Resume(VoiceId voice) {
    if (!IsPaused(voice)) return;
    channels_[voice.channel].paused = false;
    // Under a hold of all the voice waits for the release.
    if (!allPaused_) Mix_Resume(static_cast<int>(voice.channel));
}

// Mix_Playing stays true for a paused channel; which kind of pause it is, only we know.
bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    return Owns(voice) && Mix_Playing(static_cast<int>(voice.channel)) != 0 && !channels_[voice.channel].paused;
}

bool MixerAudioDevice::IsPaused(VoiceId voice) const {
    return Owns(voice) && Mix_Playing(static_cast<int>(voice.channel)) != 0 && channels_[voice.channel].paused;
}

void MixerAudioDevice::SetAllPaused(bool paused) {
    allPaused_ = paused;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (paused) Mix_Pause(i);
        else if (!channels_[static_cast<std::size_t>(i)].paused) Mix_Resume(i);
    }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Owns(voice))
        Mix_Volume(static_cast<int>(voice.channel),
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::Update(double) {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        auto next = std::next(it);
        bool playing = false;
        for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
            if (channels_[static_cast<std::size_t>(i)].chunk == it->second.chunk && Mix_Playing(i)) playing = true;
        // The chunk's own hold on an unconverted clip does not count as somebody using it.
        long ownHold = it->second.played.get() == it->first ? 1 : 0;
        if (it->second.source.use_count() <= ownHold && !playing) FreeChunk(it);
        it = next;
    }
}

} // namespace engine
