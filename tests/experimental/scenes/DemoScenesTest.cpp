// The four demo scenes through the game's own wiring, rendered offscreen after a little play.
// Each picture is checked for what the scene shows and kept in the build folder as
// screenshots/<Scene>.png for a person to look at.
#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderModule.h"
#include "framework/helpers/DebugOverlay.h"

#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

using testing_support::Around;
using testing_support::CountOf;
using testing_support::Hue;
using testing_support::Image;
using testing_support::Near;
using testing_support::NotOneColour;
using testing_support::Shows;

// The highlighter's magenta of the blob's rows in the debug overlay's hierarchy panel.
const testing_support::Tone HIGHLIGHTER = Near({0xD9, 0x33, 0xBF}, 12);

// One demo scene in a window of its own.
class Demo {
public:
    explicit Demo(const std::string& scene) {
        // The types are registered first and the modules added next, since the scene loaded at the
        // end is built from both.
        app::RegisterAllTypes();
        options_.headless = false;
        options_.prefsFile = std::string(SWARMBOWL_BINARY_DIR) + "/demo_scenes_test_prefs.sqlite3";
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.headless = false;
        config.seed = 3;
        engine_ = std::make_unique<engine::Engine>(config);
        app::AddEngineModules(*engine_, options_);
        engine_->sceneManager().LoadScene(scene);
    }
    ~Demo() {
        // The engine goes first, so that nothing it owns still uses the preferences file when that
        // file is removed.
        engine_.reset();
        std::remove(options_.prefsFile.c_str());
    }

    engine::Engine& engine() { return *engine_; }
    engine::InputModule& input() { return engine_->GetModule<engine::InputModule>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.0f / 60);
    }
    engine::GameObject& Find(const char* name) {
        engine::GameObject* o = engine_->sceneManager().FindObjectByName(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }
    engine::Vector2 ScreenOf(const engine::Vector3& world) {
        engine::Vector3 p = engine::Camera::Main(*engine_)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    /// Writes the picture to the build folder's screenshots/ and reads it back.
    Image Take(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string path = (dir / (name + ".png")).string();
        engine::TakeScreenshot(*engine_, path);
        return testing_support::ReadPng(path);
    }

private:
    app::Options options_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace

TEST(DemoScenes, BlobDemoShowsTheBlobOnTheFloorAndTheHierarchyPanelInItsColours) {
    Demo demo("BlobDemo");
    demo.Frames(90);
    engine::Vector2 middle = demo.ScreenOf(demo.Find("Center").transform().position());
    Image shot = demo.Take("BlobDemo");
    ASSERT_TRUE(NotOneColour(shot));
    EXPECT_TRUE(Shows(shot, Around(middle.x, middle.y, 6), Hue(27, 12, 0.5f, 0.7f), 0.9f)) << "the orange fill at the blob's centre";
    EXPECT_EQ(CountOf(shot, shot.Whole(), HIGHLIGHTER), 0) << "no highlighter colour without the overlay";

    // With F3 the hierarchy panel lists the blob's rows in its highlighter's magenta.
    demo.engine().GetModule<Orvane::Helpers::DebugOverlay>().SetVisible(true);
    demo.Frames(2);  // Dear ImGui sizes a new window in its first frame and shows it from the next
    Image overlay = demo.Take("BlobDemo_overlay");
    EXPECT_GT(CountOf(overlay, overlay.Whole(), HIGHLIGHTER), 500);
}

TEST(DemoScenes, DeformDemoBendsTheBallWhereAControlPointIsDragged) {
    Demo demo("DeformDemo");
    demo.Frames(5);
    const auto& mesh = *demo.Find("Ball").GetComponent<engine::MeshFilter>()->sharedMesh;
    auto top = [&] {
        float y = -1e9f;
        for (const auto& v : mesh.Vertices()) y = std::max(y, v.y);
        return y;
    };
    float restTop = top();
    engine::Vector2 from = demo.ScreenOf(demo.Find("Top").transform().position());
    demo.input().Enqueue(engine::InputEvent::Press(from.x, from.y));
    demo.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        demo.input().Enqueue(engine::InputEvent::Move(from.x + 6 * i, from.y - 8 * i));
        demo.Frames(1);
    }
    demo.input().Enqueue(engine::InputEvent::Release());
    demo.Frames(3);
    EXPECT_GT(demo.Find("Top").transform().position().y, 3.0f) << "the control point followed the pointer";
    EXPECT_GT(top(), restTop + 0.2f) << "the ball's top (local units, a quarter of the world's) followed";

    // The picture shows the bulge: the ball's clay a little inside its new top, higher on the screen
    // than the top of the round ball, and the red handle where it was left.
    Image shot = demo.Take("DeformDemo");
    ASSERT_TRUE(NotOneColour(shot));
    const engine::Transform& ball = demo.Find("Ball").transform();
    engine::Vector3 highest(0, -1e9f, 0);
    for (const auto& v : mesh.Vertices())
        if (v.y > highest.y) highest = v;
    const engine::Vector3 bulge = engine::Vector3(ball.localToWorldMatrix() * engine::Vector4(highest, 1)) - engine::Vector3(0, 0.3f, 0);
    const engine::Vector2 at = demo.ScreenOf(bulge);
    const engine::Vector2 roundTop = demo.ScreenOf(ball.position() + engine::Vector3(0, restTop * ball.lossyScale().y, 0));
    EXPECT_LT(at.y, roundTop.y - 10) << "above the round ball's top";
    EXPECT_TRUE(Shows(shot, Around(at.x, at.y, 4), Hue(193, 15, 0.2f, 0.3f), 0.8f)) << "the clay";
    const engine::Vector2 handle = demo.ScreenOf(demo.Find("Top").transform().position());
    EXPECT_TRUE(Shows(shot, Around(handle.x, handle.y, 4), Hue(354, 10, 0.3f, 0.5f), 0.8f)) << "the red handle";
}

TEST(DemoScenes, PolygonDemoShowsTheStarAsItBreathes) {
    Demo demo("PolygonDemo");
    demo.Frames(30);
    const auto* first = demo.Find("Star").GetComponent<engine::MeshFilter>()->sharedMesh.get();
    std::vector<engine::Vector3> before = first->Vertices();
    demo.Frames(30);
    const auto& after = *demo.Find("Star").GetComponent<engine::MeshFilter>()->sharedMesh;
    EXPECT_NE(after.Vertices(), before) << "the display followed the moving outline";
    EXPECT_EQ(after.TriangleCount(), 8) << "ten corners, eight triangles";
    Image shot = demo.Take("PolygonDemo");
    ASSERT_TRUE(NotOneColour(shot));
    engine::Vector2 middle = demo.ScreenOf(demo.Find("Star").transform().position());
    EXPECT_TRUE(Shows(shot, Around(middle.x, middle.y, 6), Hue(40, 12, 0.3f, 0.7f), 0.9f)) << "the star's yellow";
}

TEST(DemoScenes, ThrowDemoDropsTheBallFromHighUpOnT) {
    Demo demo("ThrowDemo");
    demo.Frames(10);
    demo.input().Enqueue(engine::InputEvent::Key(engine::KeyCode::T));
    demo.Frames(30);
    engine::Vector3 ball = demo.Find("TestBall").transform().position();
    EXPECT_GT(ball.y, 40.0f);
    Image shot = demo.Take("ThrowDemo");
    ASSERT_TRUE(NotOneColour(shot));
    engine::Vector2 at = demo.ScreenOf(ball);
    EXPECT_TRUE(Shows(shot, Around(at.x, at.y, 2), Hue(5, 20, 0.3f, 0.4f), 0.8f)) << "the red ball against the sky";
}
