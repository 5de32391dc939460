/*
 * Checks that the component gives its target alpha to the sprites on its own object and on active
 * children, and to nothing else.
 */
#include "framework/gui/NGUISetSpritesAlpha.h"

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/GUITypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

TEST(NGUISetSpritesAlpha, SetsEverySpriteOnTheActiveHierarchyAndLeavesInactiveSubtreesAlone) {
    Orvane::GUI::RegisterGUITypes();
    testing_support::TestContext ctx;
    // Root and Picture cover the two sprite types, Label a widget that is no sprite, and Hidden a
    // sprite that only its inactive object protects. The target of 0.25 is exact in binary, so the
    // results can be compared with plain equality.
    engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "Root",
      "components": [{"type": "UIPanel"}, {"type": "UISprite"}, {"type": "NGUISetSpritesAlpha", "target": 0.25}],
      "children": [
        {"name": "Picture", "components": [{"type": "UI2DSprite"}]},
        {"name": "Label", "components": [{"type": "UILabel"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "UISprite"}]}]}]})");
    ctx.Step();
    EXPECT_EQ(s.FindByPath("Root")->GetComponent<engine::UISprite>()->alpha(), 0.25f);
    EXPECT_EQ(s.FindByPath("Root/Picture")->GetComponent<engine::UI2DSprite>()->alpha(), 0.25f);
    EXPECT_EQ(s.FindByPath("Root/Label")->GetComponent<engine::UILabel>()->alpha(), 1) << "labels are not sprites";
    EXPECT_EQ(s.FindByPath("Root/Hidden")->GetComponent<engine::UISprite>()->alpha(), 1);
}

} // namespace
