/*
 * Picks the channel for a new voice and opens the device, falling back to a silent one when the
 * mixer fails.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

int ChooseChannel(const std::vector<ChannelUse>& channels, int priority) {
    int victim = -1;
    for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
        const ChannelUse& c = channels[static_cast<std::size_t>(i)];
        if (!c.busy) return i;
        if (victim < 0) {
            victim = i;
            continue;
        }
        const ChannelUse& v = channels[static_cast<std::size_t>(victim)];
        // With priorities 128, 200 and 200, started 1st, 5th and 3rd, the last channel is chosen:
        // less important than the first, older than the second.
        if (c.priority > v.priority || (c.priority == v.priority && c.started < v.started)) victim = i;
    }
    // A victim of 200 gives way to a new voice of 200, but not to one of 201.
    if (victim >= 0 && channels[static_cast<std::size_t>(victim)].priority >= priority) return victim;
    return -1;
}

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioFormat format, int channels) {
    std::string why;
    if (auto device = MixerAudioDevice::Open(format, channels, why)) return device;
    Log::Warning("audio: no sound device ({}); sounds are silent but keep their timing", why);
    return std::make_unique<NullAudioDevice>(format, channels);
}

} // namespace engine
