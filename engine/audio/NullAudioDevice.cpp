/*
 * Simulates playback by arithmetic on one clock, now_, which only Update advances. Play picks a
 * channel and returns its index with a generation number; the other voice calls resolve that pair
 * through Find, so a handle whose channel was reused matches nothing and is ignored. Ended works
 * out the finish from the time played, so a voice can be over before Update frees its channel.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <utility>

namespace engine {

NullAudioDevice::NullAudioDevice(AudioFormat format, int channels) : format_(format) {
    if (channels < 1) throw ArgumentOutOfRange("channels", "a device needs at least one channel");
    channels_.resize(static_cast<std::size_t>(channels));
}

const NullAudioDevice::Channel* NullAudioDevice::Find(VoiceId voice) const {
    if (!voice || voice.channel >= channels_.size()) return nullptr;
    const Channel& c = channels_[voice.channel];
    return c.generation == voice.generation ? &c : nullptr;
}

NullAudioDevice::Channel* NullAudioDevice::Find(VoiceId voice) {
    return const_cast<Channel*>(std::as_const(*this).Find(voice));
}

double NullAudioDevice::Played(const Channel& c) const {
    // Resumed at clock 3.0 with 0.5 s already played, a voice stands at 0.7 s when the clock reads
    // 3.2; in other states the stored time stands still.
    return c.state == State::PLAYING ? c.playedBefore + (now_ - c.resumedAt) : c.playedBefore;
}

bool NullAudioDevice::Ended(const Channel& c) const {
    // FREE and STOPPED channels hold no clip, so they must return before Duration is read.
    if (c.state == State::FREE || c.state == State::STOPPED) return true;
    return !c.loop && Played(c) >= c.clip->Duration() - TIME_EPSILON;
}

VoiceId NullAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int priority) {
    if (!clip) return {};
    // The scratch list keeps its room: a burst of pops starts voices without allocating.
    std::vector<ChannelUse>& uses = uses_;
    uses.clear();
    // Voices past their end count as unused here, even if Update has not swept them yet.
    for (const Channel& c : channels_) uses.push_back({!Ended(c), c.priority, c.started});
    int index = ChooseChannel(uses, priority);
    if (index < 0) return {};
    Channel& c = channels_[static_cast<std::size_t>(index)];
    // Invalidates handles to the channel's previous voice; on wrapping it skips 0, the value of a
    // channel never used.
    if (++c.generation == 0) c.generation = 1;
    c.state = State::PLAYING;
    c.clip = std::move(clip);
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    c.loop = loop;
    c.priority = priority;
    c.started = ++starts_;
    c.playedBefore = 0;
    c.resumedAt = now_;
    return {static_cast<std::uint32_t>(index), c.generation};
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (Channel* c = Find(voice)) {
        c->state = State::STOPPED;
        c->clip.reset();
    }
}

void NullAudioDevice::Pause(VoiceId voice) {
    Channel* c = Find(voice);
    if (!c || c->state != State::PLAYING || Ended(*c)) return;
    // Must precede the state change, since Played ignores the running clock once the state is not
    // PLAYING.
    c->playedBefore = Played(*c);
    c->state = State::PAUSED;
}

void NullAudioDevice::Resume(VoiceId voice) {
    Channel* c = Find(voice);
    if (!c || c->state != State::PAUSED) return;
    c->state = State::PLAYING;
    c->resumedAt = now_;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Channel* c = Find(voice);
    return c && c->state == State::PLAYING && !Ended(*c);
}

bool NullAudioDevice::IsPaused(VoiceId voice) const {
    const Channel* c = Find(voice);
    return c && c->state == State::PAUSED;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Channel* c = Find(voice)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
    const Channel* c = Find(voice);
    return c && !Ended(*c) ? c->volume : 0.0f;
}

void NullAudioDevice::SetAllPaused(bool paused) { allPaused_ = paused; }

void NullAudioDevice::Update(double deltaTime) {
    // A held device keeps every voice where it is by letting no time pass for any of them.
    if (deltaTime > 0 && !allPaused_) now_ += deltaTime;
    for (Channel& c : channels_) {
        // Runs even when the clock is held, so stopped voices are still swept. The generation
        // stays, and old handles then read as neither playing nor paused.
        if (c.state != State::FREE && Ended(c)) {
            c.state = State::FREE;
            c.clip.reset();
        }
    }
}

} // namespace engine
