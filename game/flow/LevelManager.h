#pragma once
// LevelManager: clones the level to be played into the gameplay scene.
#include "engine/core/Component.h"
#include "engine/data/FieldTraits.h"
#include "game/flow/LevelCollection.h"
#include "game/flow/TemplateOf.h"

namespace engine {
class GameObject;
}

/// Loads levels by their unwrapped index: the only place where an index is wrapped onto the
/// collection, so the game never runs out of levels. Holds no state between calls.
class LevelManager : public engine::Component {
public:
    /// Declared preference key; nothing reads or writes it.
    static constexpr const char* LAST_LOADED_LEVEL_INDEX_KEY = "last-loaded-level-index";

    /// The side wall SpawnWalls clones (scene data).
    engine::TemplateRef wallPrefab;
    /// Declared; nothing reads it.
    bool loadLevelOnStart = false;
    /// Declared; nothing reads it.
    int levelIndexToLoad = 0;
    /// The levels of the released game (scene data).
    TemplateOf<LevelCollection> levels;
    /// An alternative collection for trying out levels (scene data).
    TemplateOf<LevelCollection> testLevels;
    /// Plays `testLevels` instead of `levels`; the scene data decides (true until set).
    bool useTestCollection = true;

    /// Clones the template of level `i` (wrapped onto the collection whatever `wrap` says) into
    /// this manager's scene as a root named "Level" at the origin, and returns it. InvalidOperation
    /// when the collection in use is not set; ArgumentOutOfRange when it is empty (nothing cloned).
    /// A template that breaks LevelRules is not cloned either: EngineError naming each problem
    /// (the template's name for its file), and the engine asked to stop with exit code 2.
    engine::GameObject& Load(int i, bool wrap);
    /// Clones `wallPrefab` twice along a track of `levelLen` world units: scale (1, 1, levelLen) at
    /// (+TRACK_HALF_WIDTH, 0, levelLen / 2), then at (-TRACK_HALF_WIDTH, 0, levelLen / 2).
    /// InvalidOperation when `wallPrefab` is not set.
    void SpawnWalls(float levelLen);

private:
    /// `testLevels` when `useTestCollection`, otherwise `levels`; InvalidOperation when unset.
    const LevelCollection& CurrentLevelCollection() const;
};
