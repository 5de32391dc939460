/*
 * Checks the depths that the stacking component hands out below its object. Each test loads the
 * same small tree under a root with different components, lets one frame run and reads the depths
 * back. Panels and widgets draw their numbers from one shared sequence, in pre-order.
 */
#include "framework/gui/PanelAutoStack.h"

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/GUITypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A panel's depth wins over a widget's on the same object. The path must exist and its object must
// carry one of the two, since neither pointer is checked.
int DepthOf(engine::Scene& s, const char* path) {
    engine::GameObject* o = s.FindByPath(path);
    if (auto* p = o->GetComponent<engine::UIPanel>()) return p->depth;
    return o->GetComponent<engine::UIWidget>()->depth;
}

class PanelAutoStackTest : public ::testing::Test {
protected:
    PanelAutoStackTest() { Orvane::GUI::RegisterGUITypes(); }
    // A root (its own components `root`) over, in pre-order: a widget, an empty object holding a
    // widget, and an inactive subtree with a panel and its widget.
    engine::Scene& Load(const std::string& root) {
        // The depths given here, 40, -3 and 2, differ from all the numbers expected after a
        // restack, so a skipped object shows up.
        engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "Root", "components": [)" + root + R"(],
          "children": [
            {"name": "A", "components": [{"type": "UILabel", "depth": 40}]},
            {"name": "Empty", "children": [{"name": "B", "components": [{"type": "UISprite", "depth": -3}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "UIPanel", "depth": 2}],
             "children": [{"name": "C", "components": [{"type": "UI2DSprite"}]}]}]}]})");
        ctx.Step();
        return s;
    }
    testing_support::TestContext ctx;
};

TEST_F(PanelAutoStackTest, APanelKeepsItsDepthAndWhatLiesBelowIsNumberedInPreOrder) {
    engine::Scene& s = Load(R"({"type": "UIPanel", "depth": 5}, {"type": "PanelAutoStack"})");
    EXPECT_EQ(DepthOf(s, "Root"), 5);
    EXPECT_EQ(DepthOf(s, "Root/A"), 6);
    EXPECT_EQ(DepthOf(s, "Root/Empty/B"), 7) << "the empty object takes no number";
    EXPECT_EQ(DepthOf(s, "Root/Hidden"), 8) << "inactive subtrees are renumbered too";
    EXPECT_EQ(DepthOf(s, "Root/Hidden/C"), 9);
}

// The first object found gets the start value itself, not start plus step: 10, then 15, then 20.
TEST_F(PanelAutoStackTest, WithoutAPanelOrWidgetNumberingStartsAtTheGivenDepthAndStep) {
    engine::Scene& s = Load(R"({"type": "PanelAutoStack", "startFromWhenNoWidget": 10, "increment": 5})");
    EXPECT_EQ(DepthOf(s, "Root/A"), 10);
    EXPECT_EQ(DepthOf(s, "Root/Empty/B"), 15);
    EXPECT_EQ(DepthOf(s, "Root/Hidden"), 20);
}

// A plain widget on the root serves as the base just as a panel does: 1 + 1 gives A depth 2.
// Restack takes effect within the call, with no frame needed.
TEST_F(PanelAutoStackTest, WithoutRestackOnStartNothingChangesUntilRestack) {
    engine::Scene& s = Load(R"({"type": "UIWidget", "depth": 1}, {"type": "PanelAutoStack", "restackOnStart": false})");
    EXPECT_EQ(DepthOf(s, "Root/A"), 40);
    s.FindByPath("Root")->GetComponent<Orvane::GUI::PanelAutoStack>()->Restack();
    EXPECT_EQ(DepthOf(s, "Root/A"), 2);
}

} // namespace
