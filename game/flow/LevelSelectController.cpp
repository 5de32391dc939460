/*
 * Fills the "Book" object with pages, the pages with level buttons, and then uncovers the screen.
 * Start runs CreateButtons first, so an error thrown there leaves the mask as it was.
 * CreateButtons clones a page when there is none or the current one is full, clones each button
 * under it and hands the button its index. A full page is laid out when the next one is needed,
 * the book after the loop.
 */
#include "game/flow/LevelSelectController.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Clone.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/NGUIFullscreenMask.h"
#include "game/flow/LevelSelectButton.h"

namespace {

void LayOut(engine::Transform& t) {
    if (auto* grid = t.GetComponent<engine::UIGrid>()) grid->Reposition();
}

// A clone of `prefab` under `parent`, keeping the world position it was cloned at, at scale 1.
engine::GameObject& CloneUnder(const engine::TemplateRef& prefab, engine::Transform& parent) {
    engine::GameObject& clone = engine::CloneTree(*prefab.root, parent.gameObject().scene(), nullptr);
    clone.transform().SetParent(&parent, true);
    clone.transform().SetLocalScale({1, 1, 1});
    return clone;
}

} // namespace

void LevelSelectController::Start() {
    CreateButtons();
    Orvane::GUI::NGUIFullscreenMask::Apply([](Orvane::GUI::NGUIFullscreenMask& mask) { mask.FadeOut(); },
                                           "FullscreenMaskRoot");
}

void LevelSelectController::CreateButtons() {
    engine::GameObject* bookObject = engine().sceneManager().FindObjectByName("Book");
    if (!bookObject) throw engine::InvalidOperation("LevelSelectController: no active object named \"Book\"");
    const LevelCollection* collection = levels.Get();
    if (!collection) throw engine::InvalidOperation("LevelSelectController: no levels collection set");
    // An empty collection clones nothing, so unset templates are an error only when there is at
    // least one level.
    if (collection->Length() > 0 && (!pagePrefab || !levelButtonPrefab))
        throw engine::InvalidOperation("LevelSelectController: pagePrefab and levelButtonPrefab must be set");

    engine::Transform& book = bookObject->transform();
    engine::Ref<engine::Transform> page;
    int onPage = 0;
    for (int i = 0; i < collection->Length(); ++i) {
        // With 45 levels and 20 per page, pages begin at i = 0, 20 and 40, and the last holds 5
        // buttons. `!page` covers the first pass, when onPage is still 0.
        if (onPage >= levelsPerPage || !page) {
            if (page) LayOut(*page);
            page = &CloneUnder(pagePrefab, book).transform();
            onPage = 0;
        }
        engine::GameObject& button = CloneUnder(levelButtonPrefab, *page);
        if (auto* levelButton = button.GetComponent<LevelSelectButton>()) levelButton->SetLevel(i);
        ++onPage;
    }
    // The last page is laid out by its own grid when it starts.
    LayOut(book);
}
