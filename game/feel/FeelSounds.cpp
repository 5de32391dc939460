#include "game/feel/FeelSounds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/effects/EasySounds.h"
#include "game/feel/FeelSettings.h"
#include "game/swarm/DestroyBallTrigger.h"
#include "game/swarm/Pin.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/TrampolineTrigger.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr float RESCAN_SECONDS = 0.5f;

} // namespace

FeelSounds* FeelSounds::Find() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->sceneManager().FindObjectOfType<FeelSounds>() : nullptr;
}

bool FeelSounds::Play(std::string_view name, float volume) {
    if (!FeelSettings::SoundOn(engine())) return false;
    engine::GameObject* object = engine().sceneManager().FindObjectByName(sounds);
    auto* easy = object ? object->GetComponent<Orvane::EasySounds>() : nullptr;
    const bool known = easy && std::any_of(easy->clipDefinitions.begin(), easy->clipDefinitions.end(),
                                           [&](const auto& d) { return d.name == name; });
    if (!known) {
        if (!warned_)
            engine::Log::Warning("FeelSounds on {}: no sound '{}' on an EasySounds named {}", gameObject().name(),
                                 name, sounds);
        warned_ = true;
        return false;
    }
    easy->Play(std::string(name), volume);
    // Stamped only once the sound was handed on, so a call dropped because sound is off or the
    // name is unknown does not start an interval.
    lastPlayed_.insert_or_assign(std::string(name), engine().time().time());
    return true;
}

// Play checks the setting only when a sound starts, so sounds already running need this call to
// end early.
void FeelSounds::StopAll() {
    engine::GameObject* object = engine().sceneManager().FindObjectByName(sounds);
    auto* easy = object ? object->GetComponent<Orvane::EasySounds>() : nullptr;
    if (!easy) return;
    for (const auto& playing : easy->PlayingInstances())
        if (engine::GameObject* o = playing.gameObject.Get())
            if (auto* source = o->GetComponent<engine::AudioSource>()) source->Stop();
}

bool FeelSounds::PlayLimited(std::string_view name, float interval, float volume) {
    auto it = lastPlayed_.find(name);
    // A refused call leaves the stamp alone, so steady requests still get through: with an
    // interval of 0.4, a sound played at 10.0 is refused at 10.3 and plays again at 10.5.
    if (it != lastPlayed_.end() && engine().time().time() - it->second < interval) return false;
    return Play(name, volume);
}

void FeelSounds::Awake() {
    MediatorMonoBehaviour::Awake();
    Subscribe(MediatorCallback<GameMessages::GameOverWin>(*this, &FeelSounds::OnWin));
    Subscribe(MediatorCallback<GameMessages::GameOverFail>(*this, &FeelSounds::OnFail));
}

void FeelSounds::Start() { Rescan(); }

void FeelSounds::Rescan() {
    auto& scenes = engine().sceneManager();
    engine::Ref<FeelSounds> self(this);
    // What is known already, by address: the dead are dropped first, so an address a new object
    // reuses is never taken for the old one. A set keeps the rescan linear in the objects (a
    // level of thousands of pins was quadratic with a search per pin).
    std::erase_if(triggers_, [](const engine::Ref<BaseBallTrigger>& t) { return !t; });
    std::unordered_set<const BaseBallTrigger*> knownTriggers;
    for (const auto& t : triggers_) knownTriggers.insert(t.Get());
    for (BaseBallTrigger* trigger : scenes.FindObjectsOfType<BaseBallTrigger>(true)) {
        if (!knownTriggers.insert(trigger).second) continue;
        triggers_.emplace_back(trigger);
        // Gates need no sound of their own: the balls they add pop.
        if (dynamic_cast<TrampolineTrigger*>(trigger)) {
            trigger->OnActivate += [self](int) {
                if (FeelSounds* me = self.Get()) me->PlayLimited("trampoline-whoosh", me->whooshInterval);
            };
        } else if (dynamic_cast<DestroyBallTrigger*>(trigger)) {
            trigger->OnActivate += [self](int) {
                if (FeelSounds* me = self.Get()) me->PlayLimited("destroyer-crunch", me->crunchInterval, 0.8f);
            };
        }
    }
    std::erase_if(pins_, [](const PinState& p) { return !p.pin; });
    std::unordered_set<const Pin*> knownPins;
    for (const PinState& p : pins_) knownPins.insert(p.pin.Get());
    for (Pin* pin : scenes.FindObjectsOfType<Pin>(true))
        if (knownPins.insert(pin).second) pins_.push_back({engine::Ref<Pin>(pin), pin->Knocked()});
}

void FeelSounds::Update() {
    // A rescan walks every object (the swarm's balls too): only when something was added or
    // removed since the last one, and at most twice a second.
    rescanIn_ -= engine().time().unscaledDeltaTime();
    // The countdown keeps falling below zero while the hierarchy is unchanged, so after a quiet
    // spell the next change is scanned at once.
    if (rescanIn_ <= 0 && scannedVersion_ != engine().hierarchyVersion()) {
        scannedVersion_ = engine().hierarchyVersion();
        Rescan();
        rescanIn_ = RESCAN_SECONDS;
    }

    if (auto* swarm = swarm_.Get(engine())) {
        const int count = swarm->BallCount();
        // Only growth queues pops: going from 10 balls to 40 asks for 30 and is cut to maxPops,
        // while a shrinking swarm just lowers lastCount_. The value -1 means no count was taken
        // yet.
        if (count > lastCount_ && lastCount_ >= 0) pendingPops_ = std::min(maxPops, pendingPops_ + count - lastCount_);
        // The very first ball pops in too.
        if (lastCount_ < 0 && count > 0) pendingPops_ = 1;
        lastCount_ = count;
    }
    const float now = engine().time().time();
    // At most one pop leaves the queue per frame. With maxPops at 5, a full queue plays at 0.55,
    // 0.63, 0.71, 0.79 and 0.87; growth during the burst refills the queue and brings the volume
    // back down.
    if (pendingPops_ > 0 && now >= nextPopAt_) {
        // Each pop of a burst a little louder than the last, so it swells rather than repeats.
        Play("ball-pop", 0.55f + 0.08f * static_cast<float>(maxPops - pendingPops_));
        --pendingPops_;
        nextPopAt_ = now + popInterval;
    }

    for (PinState& p : pins_) {
        Pin* pin = p.pin.Get();
        if (!pin || p.knocked || !pin->Knocked()) continue;
        // Marked whether or not Play succeeds, so a pin that falls while sound is off does not
        // knock later when it is switched on.
        p.knocked = true;
        Play("pin-knock");
    }
}

void FeelSounds::OnWin(GameMessages::GameOverWin&) {
    // OnFail shares this flag, so one ending gets one sound even if both messages arrive.
    if (ended_) return;
    ended_ = true;
    Play("win-jingle");
}

void FeelSounds::OnFail(GameMessages::GameOverFail&) {
    if (ended_) return;
    ended_ = true;
    Play("loss-sting", 0.8f);
}
