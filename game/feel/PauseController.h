#pragma once
// PauseController: the pause of the play screen, by the pause button or by the player leaving.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "game/flow/GameMessages.h"

/// Pauses the game (time scale 0, every sound held) while the window has lost its focus or is
/// minimised, and resumes it on return unless the menu is open. Its child "Button" (a canvas
/// Button) and the Escape key open the child "Menu", which pauses too and offers
/// "Menu/Panel/Resume", "Menu/Panel/Sound" (on/off, stored), "Menu/Panel/Motion" (reduced
/// motion, stored) and "Menu/Panel/MainMenu" (resumes and switches the state manager to
/// MAIN_MENU). The time scale before the pause is given back on resume. The button goes once
/// the level is won or lost (the first GameOverWin or GameOverFail): the end screen has its own.
class PauseController : public MediatorMonoBehaviour {
public:
    /// The game is paused now, for whatever reason.
    bool Paused() const { return paused_; }
    /// The menu is open.
    bool MenuOpen() const;

    /// Opens the menu and pauses.
    void OpenMenu();
    /// Closes the menu; resumes unless the window is still away.
    void Resume();
    /// Flips the sound setting.
    void ToggleSound();
    /// Flips the reduced-motion setting.
    void ToggleMotion();
    /// Leaves the level for the main menu.
    void GoToMainMenu();

    /// Listens for the level's end.
    void Awake() override;
    /// Wires the buttons and hides the menu.
    void Start() override;
    /// Follows the window's focus and the Escape key.
    void Update() override;
    /// A pause never outlives the play screen: time and sound go on when it goes.
    void OnDestroy() override;

private:
    void Pause();
    void Unpause();
    void RefreshLabels();
    void OnWin(GameMessages::GameOverWin&) { OnEnd(); }
    void OnFail(GameMessages::GameOverFail&) { OnEnd(); }
    void OnEnd();

    bool ended_ = false;

    bool paused_ = false;
    bool awayPause_ = false;
    float savedTimeScale_ = 1;
};
