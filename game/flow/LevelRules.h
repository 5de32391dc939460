#pragma once
// LevelRules: what a level must hold for the game to play it to its end. --validate checks every
// data file with them and the level loader checks each level with them again before it clones it.
#include "engine/data/DataProblems.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
}

/// The rules a reader of the data cannot know: they need the game's pieces. Each problem names
/// `file` and the JSON path inside it of the object, component or field at fault, as the reader's
/// own problems do. Paths are found from the objects' places in the tree (children and components
/// in the file's order), so a tree must be checked as it was read, before anything changes it.
struct LevelRules {
    LevelRules() = delete;

    /// How far from its start any object of a level may stand, world units along each axis: a
    /// track of 105 s at the swarm's speed, two and a half times the farthest a shipped level
    /// reaches (Level20's finish area ends at z 790). The bot gives up on a level after 240 s.
    static constexpr float MAX_TRACK_LENGTH = 2000;
    /// Objects a level may hold, its root included: the shipped levels hold 261 to 522 (a pin is
    /// three), so this is room for eight times the largest and for rows of a few hundred pins.
    static constexpr int MAX_LEVEL_OBJECTS = 4000;
    /// Objects a scene file may hold: the shipped scenes hold 1 to 277 (SwarmDemo, a level with
    /// its gameplay around it), so this is room for a scene holding a level at its limit.
    static constexpr int MAX_SCENE_OBJECTS = 5000;

    /// The level template whose root is `root` (it carries a LevelBuilder): at most
    /// MAX_LEVEL_OBJECTS objects; every object within MAX_TRACK_LENGTH of the start; exactly one
    /// finish (FinishTrigger), active, able to fire, with a trigger collider that meets the track
    /// where a rolling ball runs; exactly one GiantBallPosition; every gate's value one its
    /// operation can take (MathOperationExtensions::LevelValueProblem); every trampoline's jump
    /// above 0, at most TrampolineTrigger::MAX_JUMP_HEIGHT high, landing before the finish.
    /// Positions are taken as the level is played: relative to the root, which the loader puts
    /// at the origin.
    static void CheckLevel(const engine::GameObject& root, const std::string& file, engine::DataProblems& problems);
    /// Each LevelCollection on `root`: it lists at least one level and no empty entry.
    static void CheckCollection(const engine::GameObject& root, const std::string& file, engine::DataProblems& problems);
    /// A scene read from a scene file: at most MAX_SCENE_OBJECTS objects.
    static void CheckScene(const engine::Scene& scene, const std::string& file, engine::DataProblems& problems);
    /// What the rules ask of a file read cleanly into `scratch`: CheckScene when it is a scene
    /// file, otherwise CheckLevel or CheckCollection of its root as the root carries a
    /// LevelBuilder or a LevelCollection (other templates have no rules here).
    static void CheckFile(const engine::Scene& scratch, bool sceneFile, const std::string& file,
                          engine::DataProblems& problems);
};
