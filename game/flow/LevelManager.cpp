#include "game/flow/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Clone.h"
#include "framework/helpers/IEnumerableTools.h"
#include "game/flow/LevelRules.h"
#include "game/swarm/Constants.h"

const LevelCollection& LevelManager::CurrentLevelCollection() const {
    const TemplateOf<LevelCollection>& chosen = useTestCollection ? testLevels : levels;
    const LevelCollection* collection = chosen.Get();
    if (!collection)
        throw engine::InvalidOperation(std::string("LevelManager on \"") + gameObject().name() + "\" has no " +
                                       (useTestCollection ? "testLevels" : "levels") + " collection set");
    return *collection;
}

engine::GameObject& LevelManager::Load(int i, bool wrap) {
    (void)wrap;  // the index always wraps; callers pass false and rely on it
    const LevelCollection& collection = CurrentLevelCollection();
    const int index = Orvane::Helpers::IEnumerableTools::GetWrappedIndex(collection.levels, i);
    const engine::TemplateRef& level = collection[index];
    if (!level) throw engine::InvalidOperation("Level template \"" + level.name + "\" is not loaded");
    // --validate passed every level file before the game started; this catches a level that
    // reached the game some other way (built in code, read after a change) with the same rules.
    engine::DataProblems problems;
    LevelRules::CheckLevel(*level.root, level.name, problems);
    if (!problems.empty()) {
        // A level that cannot end must not start: the game stops as it does for bad data.
        engine().Quit(2);
        throw engine::EngineError("Level template \"" + level.name + "\" cannot be played:\n" + engine::FormatProblems(problems));
    }
    // Placed before the clone's creation steps run, so its components start where the level stands.
    const engine::Vector3 origin{0, 0, 0};
    const engine::Quaternion rotation = level.root->transform().rotation();
    // Into this manager's scene, so the level goes away with the gameplay scene.
    engine::GameObject& clone = engine::CloneTree(*level.root, gameObject().scene(), nullptr, &origin, &rotation);
    clone.SetName("Level");
    return clone;
}

void LevelManager::SpawnWalls(float levelLen) {
    if (!wallPrefab) throw engine::InvalidOperation("LevelManager.SpawnWalls: no wallPrefab set");
    for (float side : {1.0f, -1.0f}) {
        const engine::Vector3 position{side * Constants::TRACK_HALF_WIDTH, 0, levelLen * 0.5f};
        engine::GameObject& wall = engine::CloneTree(*wallPrefab.root, gameObject().scene(), nullptr, &position);
        wall.transform().SetLocalScale({1, 1, levelLen});
    }
}
