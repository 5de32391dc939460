#pragma once
// LevelSelectController: builds the level select book, one button per level, pages of a fixed size.
#include "engine/core/Component.h"
#include "engine/data/FieldTraits.h"
#include "game/flow/LevelCollection.h"
#include "game/flow/TemplateOf.h"

/// Before its first frame fills the active object "Book" with pages of `levelsPerPage` buttons,
/// one per template of `levels`, then uncovers the screen. Builds once per creation.
class LevelSelectController : public engine::Component {
public:
    /// One level button (scene data); a LevelSelectButton on its root is told its level.
    engine::TemplateRef levelButtonPrefab;
    /// One page of the book (scene data), carrying a UIGrid that arranges its buttons.
    engine::TemplateRef pagePrefab;
    /// The levels to offer (scene data); one button per template.
    TemplateOf<LevelCollection> levels;
    /// Buttons per page.
    int levelsPerPage = 20;
    static constexpr engine::Range LEVELS_PER_PAGE_RANGE{1, 100};

    /// Builds the book, then fades the "FullscreenMaskRoot" mask out over its default duration.
    /// InvalidOperation without an active "Book", or with `levels` or a template unset.
    void Start() override;

private:
    void CreateButtons();
};
