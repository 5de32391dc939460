/*
 * Searches the loaded scenes in index order for an object whose name fits a pattern, stopping at
 * the first match.
 */
#include "framework/helpers/GameObjectTools.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

engine::GameObject* GameObjectTools::FindByRegex(const std::regex& regex) {
    engine::SceneManager& scenes = engine::Engine::Current().sceneManager();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        engine::GameObject* found = nullptr;
        scenes.GetSceneAt(i).Visit(false, [&](const engine::GameObject& o) {
            if (std::regex_search(o.name(), regex)) found = const_cast<engine::GameObject*>(&o);
            // Turns false once a match is held, so a later one cannot replace it.
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}
