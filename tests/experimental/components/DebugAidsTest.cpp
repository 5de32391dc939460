// The debug aids: dragging a 2D body by the pointer, the throwing test ball, the highlighter and
// the hierarchy panel's rows.
#include "Fixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "experimental/debug/BallThrowTest.h"
#include "experimental/debug/DraggablePhysics2D.h"
#include "experimental/debug/HierarchyHighlighter.h"
#include "experimental/debug/HierarchyPanel.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace Orvane::Helpers;

namespace {

// A camera 10 in front of the plane z = 0 and a free disc of radius 1 at (2, 0) on a spring to the world.
struct DragScene : experimental_tests::Fixture {
    GameObject* disc = nullptr;
    SpringJoint2D* spring = nullptr;
    // The step at the end lets the components start, so each test begins with the spring switched
    // off and the body at (2, 0).
    DragScene() {
        Scene& s = Load(R"({"objects": [
          {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Disc", "position": [2, 0, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 1},
            {"type": "SpringJoint2D", "distance": 0, "autoConfigureDistance": false, "frequency": 3},
            {"type": "DraggablePhysics2D"}]}]})");
        disc = s.FindByPath("Disc");
        spring = disc->GetComponent<SpringJoint2D>();
        ctx.Step();
        EXPECT_FALSE(spring->enabled()) << "off until pressed";
    }
    // Turns a point on the plane z = 0 into the pixel that shows it, and holds only for this
    // camera placement. One unit is about 110.9 pixels, so (2, 0) lands near (581.7, 640). World y
    // is subtracted because screen y grows downwards.
    Vector2 ScreenOf(const Vector2& world) {
        // The 720 x 1280 headless screen at a 60 degree view: 1280 pixels span 2 tan(30) x 10 units.
        float perUnit = 640.0f / (10.0f * std::tan(glm::radians(30.0f)));
        return {360 + world.x * perUnit, 640 - world.y * perUnit};
    }
};

} // namespace

TEST(DraggablePhysics2D, APressOnTheBodyDragsTheAnchorAndTheReleaseLetsGo) {
    DragScene s;
    // The JSON names no connected anchor, so this value comes from the body's starting position.
    EXPECT_EQ(s.spring->connectedAnchor(), Vector2(2, 0)) << "tied to where the body was made";
    Vector2 on = s.ScreenOf({2, 0});
    s.input.Enqueue(InputEvent::Press(on.x, on.y));
    // The step between press and move matters: the press must first switch the spring on, because
    // a drag leaves the anchor of a disabled spring alone.
    s.ctx.Step();
    EXPECT_TRUE(s.spring->enabled());
    Vector2 to = s.ScreenOf({-1, 2});
    s.input.Enqueue(InputEvent::Move(to.x, to.y));
    s.ctx.Step();
    // The tolerance allows for rounding on the way from world to pixels and back.
    EXPECT_NEAR(s.spring->connectedAnchor().x, -1, 1e-3f);
    EXPECT_NEAR(s.spring->connectedAnchor().y, 2, 1e-3f);
    s.input.Enqueue(InputEvent::Release());
    s.ctx.Step();
    EXPECT_FALSE(s.spring->enabled());
}

TEST(DraggablePhysics2D, ADragThatDidNotStartOnTheBodyLeavesTheAnchorAlone) {
    DragScene s;
    // This point is 5 units from the disc's centre, well outside its radius of 1.
    Vector2 off = s.ScreenOf({-2, -3});
    s.input.Enqueue(InputEvent::Press(off.x, off.y));
    s.ctx.Step();
    Vector2 over = s.ScreenOf({2, 0});
    s.input.Enqueue(InputEvent::Move(over.x, over.y));
    // The pointer rests over the disc for several frames while held down. The disc still gets
    // nothing, because the press decides who owns the drag.
    s.ctx.Step(5);
    EXPECT_FALSE(s.spring->enabled());
    EXPECT_EQ(s.spring->connectedAnchor(), Vector2(2, 0));
    // Even told of a drag directly, a switched-off spring keeps its anchor.
    s.disc->GetComponent<DraggablePhysics2D>()->OnPointerDrag({{0, 0}});
    EXPECT_EQ(s.spring->connectedAnchor(), Vector2(2, 0));
}

TEST(BallThrowTest, TIsAlwaysAFreshDropFromFiftyThreeAndAHalfWithAMassNearFifty) {
    experimental_tests::Fixture f;
    Scene& s = f.Load(R"({"objects": [{"name": "TestBall", "position": [7, 2, -3], "components": [
        {"type": "Rigidbody", "mass": 50}, {"type": "SphereCollider", "radius": 0.5}, {"type": "BallThrowTest"}]}]})");
    GameObject& ball = *s.FindByPath("TestBall");
    f.ctx.Step(1, 0.02f);
    // The JSON sets no scale, so the component itself must have enlarged the ball by the end of
    // the first frame.
    EXPECT_EQ(ball.transform().localScale(), Vector3(5));
    for (int throwCount = 0; throwCount < 4; ++throwCount) {
        // The waits are 20, 27, 34 and 41 frames, so each throw starts from a different state and
        // the reset cannot depend on where the ball was.
        f.ctx.Step(20 + throwCount * 7, 0.02f);  // falling somewhere, at some speed
        f.input.Enqueue(InputEvent::Key(KeyCode::T));
        f.ctx.Step(1, 0.02f);
        // The comparison is exact: the frame that reads the key must end with the ball still at
        // the drop point, with no fall added after the reset.
        EXPECT_EQ(ball.transform().position(), Vector3(0, 53.5f, 0)) << throwCount;
        float mass = ball.GetComponent<Rigidbody>()->mass();
        // The mass may differ from throw to throw, so only its range can be checked.
        EXPECT_GE(mass, 49.0f);
        EXPECT_LE(mass, 51.0f);
    }
}

TEST(BallThrowTest, EveryCollisionStartLogsOneLineNamingTheOtherObject) {
    experimental_tests::Fixture f;
    Scene& s = f.Load(R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
        {"name": "TestBall", "position": [0, 4, 0], "components": [
          {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "BallThrowTest"}]}]})");
    std::vector<std::string> lines;
    // The sink sees log entries from the whole engine, so it keeps only the Info lines that carry
    // the component's name.
    int sink = Log::AddSink([&](const LogEntry& e) {
        if (e.level == LogLevel::Info && e.text.find("BallThrowTest") != std::string::npos) lines.push_back(e.text);
    });
    int starts = 0;
    f.ctx.Step(1, 0.02f);
    // The registry is not in the loaded JSON, so it must exist by the end of the first step. The
    // test's own handler counts independently, because the number of bounces is not fixed in
    // advance.
    s.FindByPath("TestBall")->GetComponent<CollisionRegistry>()->OnEnterCollision.Add([&](const Collision&) { ++starts; });
    // 120 frames of 0.02 s give 2.4 s for the ball to drop and bounce.
    f.ctx.Step(120, 0.02f);
    // The sink writes to a local vector, and a failing ASSERT below returns from the test at once,
    // so the sink has to be removed before the first check.
    Log::RemoveSink(sink);
    ASSERT_GE(starts, 1);
    EXPECT_EQ(static_cast<int>(lines.size()), starts);
    for (const std::string& line : lines) EXPECT_NE(line.find("Floor"), std::string::npos) << line;
}

TEST(HierarchyHighlighter, TheThreeConstructorsSetTheirColoursOverTheDefaults) {
    HierarchyHighlighter plain;
    EXPECT_TRUE(plain.HighlightChildren);
    EXPECT_EQ(plain.Background_Color, Color(0.76f, 0.76f, 0.76f, 1));
    EXPECT_EQ(plain.Background_Color_Inactive, Color(0.306f, 0.396f, 0.612f, 1));
    EXPECT_EQ(plain.Text_Color, Color(0, 0, 0, 1));
    HierarchyHighlighter red(Color(1, 0, 0, 1));
    EXPECT_EQ(red.Background_Color, Color(1, 0, 0, 1));
    EXPECT_EQ(red.TextStyle, FontStyle::Normal);
    HierarchyHighlighter full(Color(0, 1, 0, 1), Color(1, 1, 1, 1), FontStyle::BoldAndItalic);
    EXPECT_EQ(full.Background_Color, Color(0, 1, 0, 1));
    EXPECT_EQ(full.Text_Color, Color(1, 1, 1, 1));
    EXPECT_EQ(full.TextStyle, FontStyle::BoldAndItalic);
    // The longest constructor takes no inactive background, so that colour must stay at the
    // default.
    EXPECT_EQ(full.Background_Color_Inactive, HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE);
}

TEST(HierarchyPanel, RowsTakeTheirHighlighterOrTheNearestOneThatHighlightsChildren) {
    experimental_tests::Fixture f;
    f.Load(R"({"objects": [
      {"name": "Marked", "components": [{"type": "HierarchyHighlighter", "Background_Color": [1, 0, 0], "TextStyle": "Bold",
         "Custom_Inactive_Colors": true, "Background_Color_Inactive": [0, 0, 1], "TextStyle_Inactive": "Italic"}],
       "children": [
         {"name": "Child"},
         {"name": "Sleeping", "active": false, "children": [{"name": "Deep"}]},
         {"name": "Private", "components": [{"type": "HierarchyHighlighter", "HighlightChildren": false, "Background_Color": [0, 1, 0]}],
          "children": [{"name": "Grandchild"}]}]},
      {"name": "Plain", "active": false}]})");
    // Rows come depth first with each parent ahead of its children, and the scene itself is the
    // first row at depth -1, so root objects have depth 0.
    std::vector<HierarchyRow> rows = BuildHierarchyRows(f.ctx.engine());
    struct Expected {
        int depth;
        const char* name;
        bool active;
        bool highlighted;
        Color background;
        FontStyle style;
    };
    // Sleeping is inactive and takes the inactive look of Marked. Deep is switched on itself, but
    // counts as inactive below Sleeping. Private shows its own green although it does not pass it
    // on, so Grandchild skips it and takes red from Marked. Plain has no highlighter on it or
    // above it, which leaves a transparent background.
    const Expected table[] = {
        {-1, "Test", true, false, {0, 0, 0, 0}, FontStyle::Normal},
        {0, "Marked", true, true, {1, 0, 0, 1}, FontStyle::Bold},
        {1, "Child", true, true, {1, 0, 0, 1}, FontStyle::Bold},
        {1, "Sleeping", false, true, {0, 0, 1, 1}, FontStyle::Italic},
        {2, "Deep", false, true, {0, 0, 1, 1}, FontStyle::Italic},
        {1, "Private", true, true, {0, 1, 0, 1}, FontStyle::Normal},
        {2, "Grandchild", true, true, {1, 0, 0, 1}, FontStyle::Bold},  // the look from further up goes on
        {0, "Plain", false, false, {0, 0, 0, 0}, FontStyle::Normal},
    };
    // This must stop the test on a mismatch, because the loop uses one index for both lists and
    // extra rows would read past the table.
    ASSERT_EQ(rows.size(), std::size(table));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].depth, table[i].depth) << table[i].name;
        EXPECT_EQ(rows[i].name, table[i].name);
        EXPECT_EQ(rows[i].active, table[i].active) << table[i].name;
        EXPECT_EQ(rows[i].highlighted, table[i].highlighted) << table[i].name;
        EXPECT_EQ(rows[i].background, table[i].background) << table[i].name;
        EXPECT_EQ(rows[i].style, table[i].style) << table[i].name;
    }
}
