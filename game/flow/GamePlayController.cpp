/*
 * Takes one level from loading to its recorded result. Initialize picks and loads the level and
 * then subscribes to the end messages, OnGameStateUpdate turns a press into the start, and End or
 * OnDestroy closes the attempt in the progress store. The flags started_ and finished_ only ever
 * go from false to true, so an instance serves a single attempt. State requests, store calls and
 * publisher reports are issued together at the start and at the end, with the reports last.
 */
#include "game/flow/GamePlayController.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/NGUIFullscreenInputTarget.h"
#include "framework/gui/NGUIFullscreenMask.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/CullingController.h"
#include "game/swarm/InputManager.h"
#include "game/swarm/StatsController.h"
#include "publisher/GameAnalyticsSDK.h"
#include "publisher/LevelReport.h"

#include <string>

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;
using Orvane::Persistence::Persist;
using Publisher::GAProgressionStatus;

namespace {

void RequestState(GameState state) {
    auto* manager = GameStateManager::instance();
    if (!manager) throw engine::InvalidOperation("GamePlayController: there is no GameStateManager");
    manager->SwitchToState(state, false);
}

// Uses the raw index, so the level labelled "#1" is reported as "Level0".
std::string ProgressionName(std::int32_t levelIndex) { return "Level" + std::to_string(levelIndex); }

} // namespace

void GamePlayController::Construct(engine::InterfaceRef<IInputManager> input, engine::Ref<CameraController> camera,
                                   engine::Ref<LevelManager> levelManager, engine::Ref<CullingController> cullingController,
                                   engine::Ref<StatsController> statsController) {
    _input = input;
    _camera = camera;
    _levelManager = levelManager;
    _cullingController = cullingController;
    _statsController = statsController;
}

void GamePlayController::DeclareInjection(engine::Injections<GamePlayController>& i) {
    i.Method("Construct", &GamePlayController::Construct);
}

void GamePlayController::Initialize() {
    Orvane::GUI::NGUIFullscreenMask::Apply([](Orvane::GUI::NGUIFullscreenMask& mask) { mask.FadeOut(); },
                                           "FullscreenMaskRoot");
    engine::Tweens::SetCapacity(2000, 200);
    // Only the three collaborators called below are checked; the input and camera are merely
    // stored, so a missing one goes unnoticed here.
    if (!_levelManager || !_cullingController || !_statsController)
        throw engine::InvalidOperation("GamePlayController: the level manager, culling or stats controller was not injected");

    // The level after the highest won: the same again after a loss, the next after a win. The
    // store reads a damaged maximum as none, so this and the label's number below always fit.
    currentLevelIndex_ = Persist::MaxFinishedLevel() + 1;
    // An index past the last template wraps inside Load, while currentLevelIndex_ stays unwrapped,
    // so the label, store and reports keep counting up. With a highest win of 4, index 5 is loaded
    // and the label reads "#6".
    _levelManager->Load(currentLevelIndex_, false);
    if (levelText) levelText->text = "#" + std::to_string(currentLevelIndex_ + 1);
    // Must follow Load, which clones the level into the scene these controllers search.
    _cullingController->RetrieveObjectsFromScene();
    _cullingController->StartCulling();
    _statsController->RetrievePins();

    // Subscribing comes last, so if a step above throws, no handler is registered for a
    // half-prepared level.
    Subscribe(MediatorCallback<GameMessages::FinishReached>(*this, &GamePlayController::OnFinishReached));
    Subscribe(MediatorCallback<GameMessages::GameOverFail>(*this, &GamePlayController::OnGameOverFail));
    Subscribe(MediatorCallback<GameMessages::GameOverWin>(*this, &GamePlayController::OnGameOverWin));
}

void GamePlayController::OnGameStateEnter() {}

void GamePlayController::OnGameStateExit() {}

void GamePlayController::OnGameStateUpdate() {
    if (!Orvane::Helpers::NGUIFullscreenInputTarget::instance().GetMouseButtonDown(0)) return;
    // A press at or before 0.3 s is dropped, not remembered: one at 0.2 s does nothing and the
    // player has to press again.
    if (started_ || !(engine().time().timeSinceLevelLoad() > START_DELAY)) return;
    // Set before the calls that can throw, so a failed start is not retried on the next press.
    started_ = true;
    RequestState(GameState::GAME__PLAYING);
    // A refused start (a level still open in the store) ends the call here: no start is reported.
    Persist::StartLevel(currentLevelIndex_);
    Publisher::GameAnalyticsSDK::NewProgressionEvent(GAProgressionStatus::Start, ProgressionName(currentLevelIndex_));
    Publisher::LevelReport::PostLevelStart(currentLevelIndex_);
}

void GamePlayController::OnFinishReached(GameMessages::FinishReached&) { RequestState(GameState::GAME__FINISHING); }

void GamePlayController::OnGameOverFail(GameMessages::GameOverFail&) { End(false); }

void GamePlayController::OnGameOverWin(GameMessages::GameOverWin&) { End(true); }

void GamePlayController::End(bool won) {
    // GameOverFail repeats every frame while the swarm is empty; this lets the first result
    // through and also ignores a win that follows a loss.
    if (finished_) return;
    finished_ = true;
    // Stored before the state request, so the result is kept even if that request throws for want
    // of a manager.
    if (won) Persist::WinLevel();
    else Persist::LoseLevel();
    RequestState(won ? GameState::GAME__END__SUCCESS : GameState::GAME__END__FAILURE);
    Publisher::GameAnalyticsSDK::NewProgressionEvent(won ? GAProgressionStatus::Complete : GAProgressionStatus::Fail,
                                                     ProgressionName(currentLevelIndex_));
    // After the stored end, the play time is the level's length.
    Publisher::LevelReport::PostLevelFinished(currentLevelIndex_, won, Persist::LevelPlayTime());
}

void GamePlayController::OnDestroy() {
    if (!started_ || finished_) return;
    // Only when the store still holds this level open: a refused start left it to someone else.
    if (!Persist::playingLevel() || Persist::playingLevelIndex() != currentLevelIndex_) return;
    // Blocks End from then on, so a late end message cannot record a second result after the exit.
    finished_ = true;
    Persist::ExitLevel();
    engine::Log::Info("GamePlayController: level {} left before its end, recorded as an exit", currentLevelIndex_);
}
