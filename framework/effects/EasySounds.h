#pragma once
// Plays sound clips by name from per-name pools of child objects with flat (two-dimensional) audio
// sources, and takes every source back by itself once it has stopped playing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"
#include "framework/effects/RawPool.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane {

/// Keeps one pool of audio-source children per sound name and returns every source that is not
/// playing (ended, stopped or paused) to its pool in the next frame. Playing is valid from the
/// component's first frame on. Frame thread only.
class EasySounds : public engine::Component {
public:
    /// One sound the component offers.
    struct AudioClipDefinition {
        /// The name callers play it by, compared exactly.
        std::string name;
        /// What is played.
        std::shared_ptr<const engine::AudioClip> clip;
        /// The source's priority (0 most important .. 256), usually 128.
        int priority = 128;
        static constexpr engine::Range PRIORITY_RANGE{0, 256};

        static void Describe(engine::StructFields<AudioClipDefinition>& f);
    };

    /// A source handed out and still playing.
    struct AudioClipPlaying {
        std::string name;
        engine::Ref<engine::GameObject> gameObject;
    };

    /// The sounds offered (scene data); a later definition of a name replaces an earlier one.
    std::vector<AudioClipDefinition> clipDefinitions;

    /// Plays an idle or new source of `name` at `volume` (0..1), looping or not. EngineError
    /// "No sound exists: <name>" when there is no such sound; nothing changes then.
    engine::AudioSource& Play(const std::string& name, float volume = 1, bool loop = false);
    /// Play at a volume drawn from the engine's random generator in [minVol, maxVol].
    engine::AudioSource& PlayRandomVolume(const std::string& name, float minVol, float maxVol, bool loop = false);

    /// The EasySounds on the active scene object `name`, searched afresh. EngineError "No EasySounds
    /// named <name>" or "No EasySounds component on <name>".
    static EasySounds& FindInstance(const std::string& name);

    /// The sources handed out and still playing, oldest first.
    const std::list<AudioClipPlaying>& PlayingInstances() const { return playingInstances; }
    /// Idle sources in the pool of `name` (0 for a name without a pool).
    int IdleCount(const std::string& name) const;

    /// Set-up: one pool per definition.
    void Start() override;
    /// Returns every source that is not playing to its pool, in list order.
    void Update() override;

private:
    engine::GameObject& CreateAudioSourceGameObject(const AudioClipDefinition& definition);

    std::unordered_map<std::string, RawPool<engine::Ref<engine::GameObject>>> pools;
    std::list<AudioClipPlaying> playingInstances;
};

} // namespace Orvane
