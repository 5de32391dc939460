// Frames built from scenes, counted by the null renderer: what a headless run would draw.
#include "engine/render/RenderModule.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The two balls differ only in name and position, which lets them share a draw call. The 10 x 10
// plane is scaled to 20 x 100 and centred at z = 40, so the track runs from z = -10 to 90.
constexpr const char* TRACK = R"({"objects": [
  {"name": "Camera", "position": [0, 10, -12], "rotation": [35, 0, 0], "components": [{"type": "Camera", "clearFlags": "Sky"}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 0.7}]},
  {"name": "Track", "position": [0, 0, 40], "scale": [2, 1, 10], "components": [
    {"type": "MeshFilter", "mesh": "Plane"},
    {"type": "MeshRenderer", "material": {"color": [0.9, 0.9, 0.9]}}]},
  {"name": "BallA", "position": [-1, 0.5, 2], "components": [
    {"type": "MeshFilter", "mesh": "Sphere"},
    {"type": "MeshRenderer", "material": {"color": [1, 0.5, 0]}}]},
  {"name": "BallB", "position": [1, 0.5, 2], "components": [
    {"type": "MeshFilter", "mesh": "Sphere"},
    {"type": "MeshRenderer", "material": {"color": [1, 0.5, 0]}}]},
  {"name": "Label", "position": [0, 3, 10], "components": [{"type": "TextMesh", "text": "x2"}]}
]})";

struct RenderModuleTest : ::testing::Test {
    RenderModuleTest() {
        RegisterRenderTypes();
        // Passing null gives a module without a window, so frames use the headless screen size.
        // The engine takes ownership; the reference it returns is kept for the tests.
        module = &ctx.engine().AddModule(std::make_unique<RenderModule>(nullptr));
    }
    // Builds and draws one frame, then returns a reference to the renderer's counts. Copy the
    // result to compare it with a later frame.
    const RenderStats& Draw() {
        module->DrawFrame(ctx.engine());
        return module->renderer().Stats();
    }
    testing_support::TestContext ctx;
    // Not owned: the engine inside ctx holds the module, so the pointer is good for as long as the
    // fixture lives.
    RenderModule* module = nullptr;
};

} // namespace

TEST_F(RenderModuleTest, BuildsTheFrameFromTheMainCameraTheLightAndTheRenderers) {
    ctx.LoadText(TRACK);
    const FrameData& f = module->BuildFrame(ctx.engine());
    EXPECT_EQ(f.camera.position, Vector3(0, 10, -12));
    EXPECT_EQ(f.camera.pixelSize, RenderModule::HEADLESS_SCREEN_SIZE);
    EXPECT_EQ(f.background.mode, Background::Mode::SkyGradient);
    EXPECT_TRUE(f.light.enabled);
    EXPECT_FLOAT_EQ(f.light.intensity, 0.7f);
    EXPECT_EQ(f.items.size(), 4u) << "track, two balls, the label";
    // Equal material settings in the data are one material, so the balls are one draw call.
    EXPECT_EQ(f.items[1].material, f.items[2].material);
    // Four items but three calls: the track, both balls together, the label.
    EXPECT_EQ(Draw().drawCalls, 3);
}

TEST_F(RenderModuleTest, AThousandClonedBallsAreOneDrawCallUntilOneGetsItsOwnMaterial) {
    ctx.LoadText(TRACK);
    GameObject& ball = *ctx.engine().sceneManager().FindObjectByName("BallA");
    std::vector<GameObject*> clones;
    // 998 clones and the two original balls make the thousand; with the track and the label that
    // gives the 1002 instances expected below.
    for (int i = 0; i < 998; ++i) {
        GameObject& c = ctx.engine().Instantiate(ball);
        // Packed tight so every ball is in view.
        c.transform().SetPosition({float(i % 10) * 0.5f - 2.5f, 0.5f, float(i / 10) * 0.2f});
        clones.push_back(&c);
    }
    // A copy, since the draws below are compared with these counts.
    const RenderStats s = Draw();
    EXPECT_EQ(s.instances, 1002);
    // One call per level of detail the balls are seen at (the sphere has five), the track, the label.
    EXPECT_LE(s.drawCalls, 2 + 5);
    // Alpha and colour set on the renderer travel with the instance and leave the shared material
    // alone.
    clones[0]->GetComponent<MeshRenderer>()->SetAlpha(1.0f);
    clones[1]->GetComponent<MeshRenderer>()->color = {0, 1, 0, 1};
    EXPECT_EQ(Draw().drawCalls, s.drawCalls) << "a renderer's own colour keeps it in the call";
    // material() gives this clone a private copy, so it can no longer be drawn with the others and
    // costs exactly one call more.
    clones[2]->GetComponent<MeshRenderer>()->material().color = {0, 0, 1, 1};
    EXPECT_EQ(Draw().drawCalls, s.drawCalls + 1);
    clones[3]->SetActive(false);
    clones[4]->GetComponent<MeshRenderer>()->SetEnabled(false);
    // 1002 less the inactive object and the disabled renderer.
    EXPECT_EQ(Draw().instances, 1000);
}

TEST_F(RenderModuleTest, TheFrameFollowsRenderersAndFiltersThatComeAndGoBetweenFrames) {
    ctx.LoadText(TRACK);
    SceneManager& scenes = ctx.engine().sceneManager();
    // Builds a new frame on each call, so every check sees the scene as it stands at that moment.
    auto meshes = [&] {
        std::vector<const Mesh*> out;
        for (const RenderItem& it : module->BuildFrame(ctx.engine()).items) out.push_back(it.mesh);
        return out;
    };
    const Mesh* sphere = BuiltinMesh(PrimitiveType::Sphere).get();
    ASSERT_EQ(meshes().size(), 4u);
    DestroyImmediate(*scenes.FindObjectByName("BallA"));
    EXPECT_EQ(meshes().size(), 3u) << "a destroyed ball";
    // Unlike DestroyImmediate, this waits for the end of the frame, so a step has to pass before
    // the ball is gone.
    Destroy(*scenes.FindObjectByName("BallB"));
    ctx.Step();
    EXPECT_EQ(meshes().size(), 2u) << "a ball destroyed at the end of a frame";

    GameObject& bare = ctx.scene().CreateObject("Bare");
    // Adding the renderer adds a filter as well, which is why the filter can be fetched below
    // without being created.
    bare.AddComponent<MeshRenderer>();
    EXPECT_EQ(meshes().size(), 2u) << "a renderer whose filter has no mesh";
    bare.GetComponent<MeshFilter>()->sharedMesh = BuiltinMesh(PrimitiveType::Sphere);
    const std::vector<const Mesh*> drawn = meshes();
    // Both balls are gone by now, so the one sphere in the frame must be the bare object's.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), sphere), 1) << "its filter given a mesh later";
    DestroyImmediate(*bare.GetComponent<MeshRenderer>());
    EXPECT_EQ(meshes().size(), 2u) << "the filter left without its renderer";
}

TEST_F(RenderModuleTest, WithoutCameraOrLightTheFrameStillDraws) {
    // The renderer's filter comes with it but has no mesh, so the frame has neither camera, light
    // nor anything to draw.
    ctx.LoadText(R"({"objects": [{"name": "Ball", "components": [{"type": "MeshRenderer"}]}]})");
    const FrameData& f = module->BuildFrame(ctx.engine());
    EXPECT_FALSE(f.light.enabled);
    EXPECT_TRUE(f.items.empty()) << "a renderer with no mesh in its filter draws nothing";
}

TEST_F(RenderModuleTest, ParticlesTextAndOverlayDrawersReachTheFrame) {
    ctx.LoadText(TRACK);
    GameObject& fx = ctx.scene().CreateObject("Burst");
    auto& ps = fx.AddComponent<ParticleSystem>();
    // Emitted directly, with no step before the draw, so exactly these seven reach the frame.
    ps.Emit(7);
    int drawn = 0;
    // Runs once for each drawn frame. drawn is checked before the second Draw below, which calls
    // the drawer again.
    module->AddOverlayDrawer([&](Engine&, Overlay2D& o) {
        ++drawn;
        o.DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
    });
    const RenderStats& s = Draw();
    EXPECT_EQ(s.particles, 7);
    EXPECT_EQ(s.overlayCommands, 1);
    EXPECT_EQ(drawn, 1);
    auto* label = ctx.engine().sceneManager().FindObjectByName("Label")->GetComponent<TextMesh>();
    Vector2 one = label->WorldSize();
    EXPECT_NEAR(one.y, 1.2f, 0.3f) << "a line is about characterSize high";
    // The new text holds the old one twice plus a space, so it must come out more than twice as
    // wide.
    label->text = "x2 x2";
    Draw();
    EXPECT_GT(label->WorldSize().x, one.x * 2) << "changed text is rendered again";
}

TEST_F(RenderModuleTest, BadRenderDataIsReportedWithItsPath) {
    try {
        // Three components with one mistake each: an unknown mesh name, an unknown blend mode, and
        // a range whose minimum 2 is above its maximum 1. All three must appear in a single error,
        // so loading cannot give up at the first.
        ctx.LoadText(R"({"objects": [{"name": "X", "components": [
            {"type": "MeshFilter", "mesh": "Sphear"},
            {"type": "MeshRenderer", "material": {"blend": "Glow"}},
            {"type": "ParticleSystem", "main": {"startSize": [2, 1]}}]}]})",
                     "Bad");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("/objects/0/components/0/mesh: \"Sphear\" is not one of Sphere"), std::string::npos) << m;
        EXPECT_NE(m.find("/objects/0/components/1/material/blend"), std::string::npos) << m;
        EXPECT_NE(m.find("/objects/0/components/2/main/startSize"), std::string::npos) << m;
    }
}

TEST_F(RenderModuleTest, ScreenshotsNeedAWindow) {
    // The fixture's module was created without a window, so there is nothing to capture.
    EXPECT_THROW(TakeScreenshot(ctx.engine(), "shot.png"), InvalidOperation);
}
