#pragma once
// FeelSounds: a sound for every gameplay event, played through the scene's EasySounds.
#include <cstdint>
#include "engine/core/Ref.h"
#include "game/feel/SceneFind.h"
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "game/flow/GameMessages.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class BaseBallTrigger;
class Pin;
class SwarmController;

/// Listens to the swarm's count (a pop per new ball, spread out and capped so a big gate is a
/// flourish), the pins (a knock each), the trampolines' and destroyers' OnActivate (a whoosh, a
/// crunch, each at most once per interval) and the bus (a jingle on the first GameOverWin, a
/// sting on the first GameOverFail). Other feel components play through it too. Nothing plays
/// while the player's sound setting is off. Pops run on game time, so a paused game pops no more.
class FeelSounds : public MediatorMonoBehaviour {
public:
    /// The scene object whose EasySounds plays (data: "sounds", default "GameEasySounds").
    std::string sounds = "GameEasySounds";
    /// Seconds of game time between two spawn pops (data: "popInterval").
    float popInterval = 0.06f;
    /// Pops one change of the count can queue at most (data: "maxPops").
    int maxPops = 5;
    /// Shortest gap between two whooshes, in seconds (data: "whooshInterval"): a swarm crosses
    /// a trampoline ball by ball.
    float whooshInterval = 0.4f;
    /// Shortest gap between two crunches (data: "crunchInterval").
    float crunchInterval = 0.15f;

    /// Plays `name` at `volume` unless sound is off or the scene has no such EasySounds or sound
    /// (a warning once); true when it played.
    bool Play(std::string_view name, float volume = 1);
    /// Play, unless `name` played less than `interval` seconds of game time ago.
    bool PlayLimited(std::string_view name, float interval, float volume = 1);
    /// Stops every sound the EasySounds is playing (the player switched sound off).
    void StopAll();
    /// The FeelSounds of the loaded scenes, or nullptr.
    static FeelSounds* Find();

    /// Subscribes to the bus and to the scene's triggers and pins.
    void Awake() override;
    void Start() override;
    /// Queues pops for new balls, plays the queue, knocks for newly knocked pins, and looks for
    /// new triggers and pins twice a second (a level built after the start).
    void Update() override;

private:
    void Rescan();
    void OnWin(GameMessages::GameOverWin&);
    void OnFail(GameMessages::GameOverFail&);

    FeelUI::SceneFind<SwarmController> swarm_;
    int lastCount_ = -1;
    int pendingPops_ = 0;
    float nextPopAt_ = 0;
    float rescanIn_ = 0;
    std::uint64_t scannedVersion_ = 0;  // the hierarchy the last rescan saw
    bool ended_ = false;
    bool warned_ = false;
    std::vector<engine::Ref<BaseBallTrigger>> triggers_;
    struct PinState {
        engine::Ref<Pin> pin;
        bool knocked = false;
    };
    std::vector<PinState> pins_;
    std::map<std::string, float, std::less<>> lastPlayed_;
};
