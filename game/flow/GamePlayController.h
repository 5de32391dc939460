#pragma once
// GamePlayController: the life of one level in the gameplay scene, from the first touch to its end.
#include "engine/core/Ref.h"
#include "engine/inject/Injections.h"
#include "engine/inject/InterfaceRef.h"
#include "engine/inject/SceneInstaller.h"
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/states/responses/StateResponses.h"
#include "game/flow/GameMessages.h"

#include <cstdint>

namespace engine {
class UILabel;
}
class CameraController;
class CullingController;
class IInputManager;
class LevelManager;
class StatsController;

/// Sits with a state watcher valid in GAME__WAITING (and the play states). Set up by the scene's
/// container: uncovers the screen, loads the level after the highest won one, labels it "#N" and
/// starts culling and pin counting. The first touch more than 0.3 s after the scene load starts the
/// level; the first end message decides it. The only caller of the progress store.
class GamePlayController : public MediatorMonoBehaviour,
                           public engine::IInitializable,
                           public Orvane::GameStateManagement::Responses::IGameStateEnterResponse,
                           public Orvane::GameStateManagement::Responses::IGameStateExitResponse,
                           public Orvane::GameStateManagement::Responses::IGameStateUpdateResponse {
public:
    /// Seconds after the scene load before a touch may start the level (strictly more).
    static constexpr float START_DELAY = 0.3f;

    /// Shows the level number, "#" then the index plus 1 (scene data).
    engine::Ref<engine::UILabel> levelText;

    /// The injection method: keeps the five collaborators.
    void Construct(engine::InterfaceRef<IInputManager> input, engine::Ref<CameraController> camera,
                   engine::Ref<LevelManager> levelManager, engine::Ref<CullingController> cullingController,
                   engine::Ref<StatsController> statsController);
    static void DeclareInjection(engine::Injections<GamePlayController>& i);

    /// Called once by the container after injection: mask out, tween capacity 2000/200, the level
    /// chosen from the stored progress and loaded, label, culling and pin count, subscriptions.
    /// InvalidOperation when the level manager, culling or stats controller was not injected.
    void Initialize() override;
    /// Does nothing.
    void OnGameStateEnter() override;
    /// Does nothing.
    void OnGameStateExit() override;
    /// The first fresh press of the fullscreen input target after START_DELAY starts the level:
    /// GAME__PLAYING, the stored start, the Start progression event and the publishers' level start.
    void OnGameStateUpdate() override;
    /// A level started and not ended when the scene goes (a state button's reload, the window
    /// closing) is recorded as exited, so the progress store accepts the next start.
    void OnDestroy() override;

    /// Requests GAME__FINISHING, each time.
    void OnFinishReached(GameMessages::FinishReached&);
    /// The first end message only: stores the loss, requests GAME__END__FAILURE, reports Fail.
    void OnGameOverFail(GameMessages::GameOverFail&);
    /// The first end message only: stores the win, requests GAME__END__SUCCESS, reports Complete.
    void OnGameOverWin(GameMessages::GameOverWin&);

    /// The level was started by the first touch.
    bool Started() const { return started_; }
    /// The level ended in a win or a loss.
    bool Finished() const { return finished_; }
    /// The level being played, from 0 and not wrapped (the label shows it plus 1).
    std::int32_t CurrentLevelIndex() const { return currentLevelIndex_; }

private:
    void End(bool won);

    engine::InterfaceRef<IInputManager> _input;  // kept; the swarm reads the input itself
    engine::Ref<CameraController> _camera;        // kept; the camera follows the swarm by itself
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<CullingController> _cullingController;
    engine::Ref<StatsController> _statsController;
    bool started_ = false;
    bool finished_ = false;
    std::int32_t currentLevelIndex_ = 0;
};
