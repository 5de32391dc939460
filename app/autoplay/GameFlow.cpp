#include "app/autoplay/GameFlow.h"

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/helpers/IEnumerableTools.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelManager.h"

namespace app::autoplay {
namespace {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;
using Orvane::Persistence::Persist;

// Frames between two taps while the game waits for one: a tap that comes too early (the level
// ignores the first 0.3 s) is simply repeated.
constexpr int TAP_EVERY = 20;
// Where the bot taps, as a fraction of the screen's height: above the end screen's buttons.
constexpr float TAP_HEIGHT = 0.45f;

const LevelCollection* CollectionOf(const LevelManager& manager) {
    return (manager.useTestCollection ? manager.testLevels : manager.levels).Get();
}

} // namespace

void GameFlow::Begin(engine::Engine& engine) { engine.sceneManager().LoadScene("Entry"); }

Phase GameFlow::Current(engine::Engine& engine) {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager || engine.sceneManager().HasPending()) return Phase::LOADING;
    switch (manager->currentState()._()) {
    case GameState::MAIN_MENU:
    case GameState::GAME__WAITING:
        return Phase::WAITING;
    case GameState::GAME__PLAYING:
        // Until the level's own tap is seen the game still waits for it.
        return Persist::playingLevel() ? Phase::PLAYING : Phase::WAITING;
    case GameState::GAME__FINISHING:
        return Phase::FINISHING;
    case GameState::GAME__END__SUCCESS:
        return Phase::WON;
    case GameState::GAME__END__FAILURE:
        return Phase::LOST;
    default:
        return Phase::LOADING;
    }
}

int GameFlow::LevelIndex(engine::Engine&) {
    // The level being played as the store knows it; before its start, the one the game will pick.
    return Persist::playingLevel() ? Persist::playingLevelIndex() : Persist::MaxFinishedLevel() + 1;
}

const engine::GameObject* GameFlow::LevelRoot(engine::Engine& engine) {
    for (LevelBuilder* level : engine.sceneManager().FindObjectsOfType<LevelBuilder>())
        if (level->gameObject().transform().parent() == nullptr) return &level->gameObject();
    return nullptr;
}

const engine::GameObject* GameFlow::LevelTemplate(engine::Engine& engine) {
    const LevelManager* manager = engine.sceneManager().FindObjectOfType<LevelManager>(true);
    const LevelCollection* collection = manager ? CollectionOf(*manager) : nullptr;
    if (!collection || collection->Length() == 0) return nullptr;
    const int index = Orvane::Helpers::IEnumerableTools::GetWrappedIndex(collection->levels, LevelIndex(engine));
    return (*collection)[index].root.Get();
}

void GameFlow::TapNowAndThen(Finger& finger, float fy) {
    if (finger.Held()) {
        finger.Lift();
        return;
    }
    if (framesToTap_ > 0) {
        --framesToTap_;
        return;
    }
    finger.Tap(0.5f, fy);
    framesToTap_ = TAP_EVERY;
}

void GameFlow::Start(engine::Engine&, Finger& finger) { TapNowAndThen(finger, TAP_HEIGHT); }

void GameFlow::Continue(engine::Engine&, Finger& finger) { TapNowAndThen(finger, TAP_HEIGHT); }

} // namespace app::autoplay
