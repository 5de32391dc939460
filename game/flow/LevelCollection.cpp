/*
 * Gives checked access to the level list: with five levels, index 4 works and 5 throws. Wrapping
 * is left to LevelManager.
 */
#include "game/flow/LevelCollection.h"

#include "engine/core/Errors.h"

#include <string>

const engine::TemplateRef& LevelCollection::operator[](int index) const {
    if (index < 0 || index >= Length())
        throw engine::ArgumentOutOfRange("index", "Level " + std::to_string(index) + " is outside the collection of " +
                                                      std::to_string(Length()));
    return levels[static_cast<std::size_t>(index)].ref;
}
