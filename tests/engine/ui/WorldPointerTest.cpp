// The pointer on 2D colliders: press, drag and release reach the collider's object through the
// one event system, and never when an interface element lies over it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/WorldPointer.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class PointerLog : public Component, public IPointerPressHandler, public IPointerDragHandler, public IPointerReleaseHandler {
public:
    std::vector<std::string> events;
    void OnPointerPress(const PointerEventData& d) override { events.push_back(fmt::format("press {} {}", d.position.x, d.position.y)); }
    void OnPointerDrag(const PointerEventData& d) override { events.push_back(fmt::format("drag {} {}", d.position.x, d.position.y)); }
    void OnPointerRelease(const PointerEventData&) override { events.push_back("release"); }
};

// A camera 10 in front of the plane z = 0, a disc of radius 1 at the origin (the middle of the
// 720 x 1280 screen) and, when asked, a canvas button over the middle of the screen.
class WorldPointer : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUITypes();
        RegisterRenderTypes();
        RegisterPhysics2DTypes();
        input = &ctx.engine().AddModule(std::make_unique<InputModule>());
        ctx.engine().AddModule(std::make_unique<UIEventSystem>());
        Physics2DModule::Of(ctx.engine());
        ctx.Step();
    }
    void Load(bool withButton) {
        std::string button = withButton ? R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Cover", "components": [
              {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 300]},
              {"type": "Image"}, {"type": "Button"}]}]})" : "";
        Scene& s = ctx.LoadText(R"({"objects": [
          {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Disc", "components": [{"type": "CircleCollider2D", "radius": 1}]})" + button + "]}");
        disc = s.FindByPath("Disc");
        log = &disc->AddComponent<PointerLog>();
        if (withButton) s.FindByPath("Canvas/Cover")->GetComponent<Button>()->AddListener([this] { ++clicks; });
    }

    testing_support::TestContext ctx;
    InputModule* input = nullptr;
    GameObject* disc = nullptr;
    PointerLog* log = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(WorldPointer, PressDragAndReleaseReachTheColliderUnderThePointer) {
    Load(false);
    input->Enqueue(InputEvent::Press(360, 640));
    ctx.Step();
    input->Enqueue(InputEvent::Move(380, 600));
    ctx.Step();
    ctx.Step();
    input->Enqueue(InputEvent::Release());
    ctx.Step();
    ctx.Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"press 360 640", "drag 360 640", "drag 380 600", "drag 380 600", "release"}));
}

TEST_F(WorldPointer, APressBesideTheColliderReachesNothing) {
    Load(false);
    input->Enqueue(InputEvent::Press(50, 50));
    ctx.Step();
    input->Enqueue(InputEvent::Move(360, 640));  // dragged over it afterwards: still not its press
    ctx.Step();
    input->Enqueue(InputEvent::Release());
    ctx.Step();
    EXPECT_TRUE(log->events.empty());
}

TEST_F(WorldPointer, APressOnAWidgetNeverReachesTheColliderBehindIt) {
    Load(true);
    input->Enqueue(InputEvent::Press(360, 640));
    input->Enqueue(InputEvent::Release());
    ctx.Step(2);  // the release comes a frame after its press
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(WorldPointer, TheScreenMiddleLandsInFrontOfTheCameraOnThePlane) {
    Load(false);
    auto at = ScreenToWorldPlane2D(ctx.engine(), {360, 640});
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 0, 1e-4f);
    EXPECT_NEAR(at->y, 0, 1e-4f);
    // Right of the middle is +x, above it +y.
    auto corner = ScreenToWorldPlane2D(ctx.engine(), {720, 0});
    ASSERT_TRUE(corner.has_value());
    EXPECT_GT(corner->x, 0);
    EXPECT_GT(corner->y, 0);
}
