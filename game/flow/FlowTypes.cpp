/*
 * Connects the game flow's components to the names that templates and scenes use for them. Each
 * Register call ties a type to its name, and each chained Field call ties a data key to a member
 * pointer. The strings are the contract with the data: a member can be renamed freely, but
 * changing its string cuts off data that still uses the old key.
 */
#include "game/flow/FlowTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Widgets.h"
#include "framework/states/GameStateData.h"
#include "engine/inject/Injections.h"
#include "engine/render/Camera.h"
#include "game/flow/EntrySceneInstaller.h"
#include "game/flow/GameEndController.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameplaySceneInstaller.h"
#include "game/flow/MainMenuSceneInstaller.h"
#include "game/flow/NextLevelLabel.h"
#include "game/flow/GameEndMenuButton.h"
#include "game/flow/Level.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelCollection.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSelectButton.h"
#include "game/flow/LevelSelectController.h"
#include "game/flow/MainMenuController.h"

void RegisterFlowTypes() {
    auto& types = engine::TypeRegistry::Instance();
    types.Register<Level>("Level");
    // GetLevelLength is computed from the number of piecesPrefabs, so the data sets the track
    // length: four pieces give 4 * 25 + 20 = 120 units.
    types.Register<LevelBuilder>("LevelBuilder")
        .Field("piecesPrefabs", &LevelBuilder::piecesPrefabs)
        .Field("finishPiecePrefab", &LevelBuilder::finishPiecePrefab);
    // The order of this list is the playing order, and its positions are the level indices that
    // progress is stored under.
    types.Register<LevelCollection>("LevelCollection").Field("levels", &LevelCollection::levels);
    // useTestCollection starts as true, so data that leaves the key out plays testLevels, and Load
    // then throws if only levels is set.
    types.Register<LevelManager>("LevelManager")
        .Field("wallPrefab", &LevelManager::wallPrefab)
        .Field("loadLevelOnStart", &LevelManager::loadLevelOnStart)
        .Field("levelIndexToLoad", &LevelManager::levelIndexToLoad)
        .Field("levels", &LevelManager::levels)
        .Field("testLevels", &LevelManager::testLevels)
        .Field("useTestCollection", &LevelManager::useTestCollection);
    types.Register<GameEndController>("GameEndController").Field("giantPinsLabel", &GameEndController::giantPinsLabel);
    // The button is declared as required because Start gets its clicks from a UIButton on the same
    // object and does nothing without one.
    types.Register<GameEndMenuButton>("GameEndMenuButton")
        .Field("endScreen", &GameEndMenuButton::endScreen)
        .Requires<engine::UIButton>();
    types.Register<MainMenuController>("MainMenuController").Field("nextState", &MainMenuController::nextState);
    types.Register<LevelSelectController>("LevelSelectController")
        .Field("levelButtonPrefab", &LevelSelectController::levelButtonPrefab)
        .Field("pagePrefab", &LevelSelectController::pagePrefab)
        .Field("levels", &LevelSelectController::levels)
        .Field("levelsPerPage", &LevelSelectController::levelsPerPage, LevelSelectController::LEVELS_PER_PAGE_RANGE);
    // Both references may stay unset; SetLevel skips whichever is missing.
    types.Register<LevelSelectButton>("LevelSelectButton")
        .Field("numberLabel", &LevelSelectButton::numberLabel)
        .Field("wonMark", &LevelSelectButton::wonMark);
    types.Register<GameSettings>("GameSettings");
    // Only the label comes from data; the controller's five collaborators arrive through
    // Construct.
    types.Register<GamePlayController>("GamePlayController").Field("levelText", &GamePlayController::levelText);
    types.Register<EntrySceneInstaller>("EntrySceneInstaller");
    types.Register<MainMenuSceneInstaller>("MainMenuSceneInstaller");
    types.Register<GameplaySceneInstaller>("GameplaySceneInstaller")
        .Field("gameCamera", &GameplaySceneInstaller::gameCamera)
        .Field("gameSettings", &GameplaySceneInstaller::gameSettings)
        .Field("editorGameSettings", &GameplaySceneInstaller::editorGameSettings);
    types.Register<NextLevelLabel>("NextLevelLabel").Field("label", &NextLevelLabel::label).Field("prefix", &NextLevelLabel::prefix);
    // Injection has its own registry, so the controller is entered twice: above for its field,
    // here for the Construct method named by DeclareInjection.
    engine::InjectionRegistry::Instance().Register<GamePlayController>();
}
