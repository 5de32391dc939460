/*
 * Plays clips by name through child objects that each carry an audio source and are reused. Start
 * sets up the pools; Play takes or creates a source, starts it and lists it in playingInstances;
 * Update pushes sources that are no longer playing back to the pool of their name. A reference
 * from Play should therefore be used only while the sound plays: afterwards the same source may
 * serve another call.
 */
#include "framework/effects/EasySounds.h"

#include "engine/audio/AudioClipField.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace Orvane {

void EasySounds::AudioClipDefinition::Describe(engine::StructFields<AudioClipDefinition>& f) {
    f.Field("name", &AudioClipDefinition::name)
        .Field("clip", &AudioClipDefinition::clip)
        .Field("priority", &AudioClipDefinition::priority, AudioClipDefinition::PRIORITY_RANGE);
}

void EasySounds::Start() {
    pools.clear();
    playingInstances.clear();
    engine::Ref<EasySounds> self(this);
    for (const AudioClipDefinition& definition : clipDefinitions) {
        // The definition is captured by value, so changes to clipDefinitions after Start do not
        // reach sources made later.
        RawPool<engine::Ref<engine::GameObject>> pool(
            [self, definition]() -> engine::Ref<engine::GameObject> {
                if (!self) return {};
                return engine::Ref<engine::GameObject>(&self->CreateAudioSourceGameObject(definition));
            },
            [](engine::Ref<engine::GameObject>& source) {
                if (source) source->SetActive(false);
            });
        pools.insert_or_assign(definition.name, std::move(pool));
    }
}

engine::GameObject& EasySounds::CreateAudioSourceGameObject(const AudioClipDefinition& definition) {
    engine::GameObject& object = gameObject().scene().CreateObject("New Game Object");
    object.transform().SetParent(&transform(), true);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.priority = definition.priority;
    source.spatialBlend = 0;
    // Off because Play activates the object before it sets volume and loop; the sound has to wait
    // for the explicit call there.
    source.playOnAwake = false;
    source.loop = false;
    // Clip and priority are set only here, not in Play, which works because each pool serves a
    // single definition.
    source.clip = definition.clip;
    source.volume = 1;
    return object;
}

engine::AudioSource& EasySounds::Play(const std::string& name, float volume, bool loop) {
    auto it = pools.find(name);
    if (it == pools.end()) throw engine::EngineError("No sound exists: " + name);
    RawPool<engine::Ref<engine::GameObject>>& pool = it->second;
    // An idle source destroyed by someone else reads empty: it is gone from the pool.
    engine::Ref<engine::GameObject> object;
    while (!object && pool.Count() > 0) object = pool.Pop();
    // The handle is still empty only when the stack has run out, so this Pop creates a new source.
    if (!object) object = pool.Pop();
    if (!object) throw engine::EngineError("No sound exists: " + name);

    object->SetActive(true);
    auto* source = object->GetComponent<engine::AudioSource>();
    if (!source) throw engine::EngineError("No sound exists: " + name);
    // Set on each call, as a reused source still carries the values of its previous use.
    source->volume = volume;
    source->loop = loop;
    source->Play();
    playingInstances.push_back({name, object});
    return *source;
}

engine::AudioSource& EasySounds::PlayRandomVolume(const std::string& name, float minVol, float maxVol, bool loop) {
    // Drawn before the name is checked, so an unknown name still uses up one random number.
    float volume = engine::Random::Range(minVol, maxVol);
    return Play(name, volume, loop);
}

void EasySounds::Update() {
    for (auto it = playingInstances.begin(); it != playingInstances.end();) {
        auto current = it++;
        engine::GameObject* object = current->gameObject.Get();
        if (!object) {
            // Destroyed while playing: nothing is left to return.
            playingInstances.erase(current);
            continue;
        }
        auto* source = object->GetComponent<engine::AudioSource>();
        // A looping source stays out until it is stopped, paused or destroyed.
        if (source && source->isPlaying()) continue;
        // Handle and name are copied first because the erase destroys the entry they come from.
        engine::Ref<engine::GameObject> handle = current->gameObject;
        std::string name = current->name;
        playingInstances.erase(current);
        if (auto pool = pools.find(name); pool != pools.end()) pool->second.Push(handle);
    }
}

int EasySounds::IdleCount(const std::string& name) const {
    auto it = pools.find(name);
    return it == pools.end() ? 0 : it->second.Count();
}

EasySounds& EasySounds::FindInstance(const std::string& name) {
    engine::GameObject* object = engine::Engine::Current().sceneManager().FindObjectByName(name);
    if (!object) throw engine::EngineError("No EasySounds named " + name);
    auto* sounds = object->GetComponent<EasySounds>();
    if (!sounds) throw engine::EngineError("No EasySounds component on " + name);
    return *sounds;
}

} // namespace Orvane
