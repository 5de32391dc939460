/*
 * Merges two reasons to pause, an open menu and a window that is away, into one paused state.
 * Pause and Unpause do nothing when that state already holds, so the time scale is saved once and
 * given back once. Resume and Update each check that the other reason is gone before they unpause,
 * while leaving for the main menu and destruction unpause regardless. Children are looked up by
 * path at each use, and a missing one is skipped.
 */
#include "game/feel/PauseController.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "framework/states/GameStateManager.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/FeelSounds.h"
#include "game/feel/FeelUI.h"

namespace {

engine::GameObject* Child(const engine::GameObject& root, std::string_view path) {
    engine::Transform* t = FeelUI::Find(root.transform(), path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

// The menu object's own active flag is the only record of the menu being open, so hiding it by
// other means also closes it as far as this class can tell.
bool PauseController::MenuOpen() const {
    engine::GameObject* menu = Child(gameObject(), "Menu");
    return menu && menu->activeSelf();
}

void PauseController::Awake() {
    MediatorMonoBehaviour::Awake();
    Subscribe(MediatorCallback<GameMessages::GameOverWin>(*this, &PauseController::OnWin));
    Subscribe(MediatorCallback<GameMessages::GameOverFail>(*this, &PauseController::OnFail));
}

void PauseController::OnEnd() {
    if (ended_) return;
    ended_ = true;
    if (engine::GameObject* button = Child(gameObject(), "Button")) button->SetActive(false);
}

void PauseController::Start() {
    engine::Ref<PauseController> self(this);
    auto wire = [&](std::string_view path, void (PauseController::*action)()) {
        // The listener holds a handle instead of a bare pointer, so a click after this component
        // is gone does nothing.
        if (auto* button = FeelUI::ChildComponent<engine::Button>(gameObject(), path))
            button->AddListener([self, action] {
                if (PauseController* me = self.Get()) (me->*action)();
            });
    };
    wire("Button", &PauseController::OpenMenu);
    wire("Menu/Panel/Resume", &PauseController::Resume);
    wire("Menu/Panel/Sound", &PauseController::ToggleSound);
    wire("Menu/Panel/Motion", &PauseController::ToggleMotion);
    wire("Menu/Panel/MainMenu", &PauseController::GoToMainMenu);
    if (engine::GameObject* menu = Child(gameObject(), "Menu")) menu->SetActive(false);
    RefreshLabels();
}

void PauseController::Pause() {
    // A second pass would save the stopped time scale of 0, and Unpause would then leave the game
    // frozen.
    if (paused_) return;
    paused_ = true;
    savedTimeScale_ = engine().time().timeScale();
    engine().time().SetTimeScale(0);
    if (auto* audio = engine().FindModule<engine::AudioModule>()) audio->SetAllPaused(true);
}

void PauseController::Unpause() {
    if (!paused_) return;
    paused_ = false;
    // Gives back the saved value instead of 1, so a game slowed to 0.5 goes on at 0.5.
    engine().time().SetTimeScale(savedTimeScale_);
    if (auto* audio = engine().FindModule<engine::AudioModule>()) audio->SetAllPaused(false);
}

void PauseController::OpenMenu() {
    if (engine::GameObject* menu = Child(gameObject(), "Menu")) menu->SetActive(true);
    if (engine::GameObject* button = Child(gameObject(), "Button")) button->SetActive(false);
    RefreshLabels();
    Pause();
}

void PauseController::Resume() {
    if (engine::GameObject* menu = Child(gameObject(), "Menu")) menu->SetActive(false);
    // Once the level has ended the button stays hidden, even if the menu was open at that moment.
    if (engine::GameObject* button = Child(gameObject(), "Button")) button->SetActive(!ended_);
    // If the window is away the pause stays, and Update lifts it on return because the menu is
    // closed by then.
    if (!engine().focus().Away()) Unpause();
}

void PauseController::ToggleSound() {
    const bool on = !FeelSettings::SoundOn(engine());
    FeelSettings::SetSoundOn(engine(), on);
    // What is held for the pause would sound again on resume.
    if (!on)
        if (FeelSounds* sounds = FeelSounds::Find()) sounds->StopAll();
    RefreshLabels();
}

void PauseController::ToggleMotion() {
    FeelSettings::SetReducedMotion(engine(), !FeelSettings::ReducedMotion(engine()));
    RefreshLabels();
}

void PauseController::GoToMainMenu() {
    Resume();
    // Resume keeps the pause while the window is away; this lifts it in that case too, so the main
    // menu does not start with time stopped.
    Unpause();
    using namespace Orvane::GameStateManagement;
    if (GameStateManager* manager = GameStateManager::instance()) manager->SwitchToState(GameState::MAIN_MENU);
}

void PauseController::RefreshLabels() {
    if (auto* t = FeelUI::ChildComponent<engine::Text>(gameObject(), "Menu/Panel/Sound/Label"))
        t->text = FeelSettings::SoundOn(engine()) ? "Sound: On" : "Sound: Off";
    if (auto* t = FeelUI::ChildComponent<engine::Text>(gameObject(), "Menu/Panel/Motion/Label"))
        t->text = FeelSettings::ReducedMotion(engine()) ? "Reduced motion: On" : "Reduced motion: Off";
}

void PauseController::Update() {
    const bool away = engine().focus().Away();
    if (away && !awayPause_) {
        awayPause_ = true;
        // With the menu already open this changes nothing, but awayPause_ still records the
        // absence so that the return is noticed.
        Pause();
    } else if (!away && awayPause_) {
        awayPause_ = false;
        if (!MenuOpen()) Unpause();
    }
    // Escape is ignored after the level's end, which also means it no longer closes a menu left
    // open.
    if (!ended_ && engine::InputModule::CurrentInput(engine()).GetKeyDown(engine::KeyCode::ESCAPE)) {
        if (MenuOpen()) Resume();
        else OpenMenu();
    }
}

// When nothing is paused this leaves the time scale and the sounds as they are.
void PauseController::OnDestroy() { Unpause(); }
