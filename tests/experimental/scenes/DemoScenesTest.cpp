// The four demo scenes through the game's own wiring, rendered offscreen after a little play.
// Each picture is kept in the build folder as screenshots/<Scene>.png for a person to look at.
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

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// A decoded picture: rows from the top, three bytes a pixel with no padding, so rgb holds w * h *
// 3 bytes. It is empty when the file could not be loaded, which is why the tests assert on w
// before they call At.
struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Unchecked index into the packed rows: with w = 100, pixel (2, 1) starts at (100 + 2) * 3 =
    // 306. The coordinates must lie inside the picture.
    const unsigned char* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * w + x) * 3)]; }
    /// Pixels within `tolerance` of the colour on every channel.
    int Count(int r, int g, int b, int tolerance = 12) const {
        int n = 0;
        // The bound is written as i + 2 < size so that an empty picture gives no pass and no
        // unsigned wrap. Each comparison chain adds 0 or 1; at the default tolerance a red of 217
        // accepts 205 to 229.
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance && std::abs(rgb[i + 2] - b) <= tolerance;
        return n;
    }
};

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
    // Steps by a fixed sixtieth of a second, independent of real time: 90 frames are 1.5 s of
    // play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.0f / 60);
    }
    engine::GameObject& Find(const char* name) {
        engine::GameObject* o = engine_->sceneManager().FindObjectByName(name);
        // Throwing names the missing object in the test's failure, where a null pointer would
        // crash the run.
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }
    // Drops the depth. The result serves both as a pointer position and as a pixel index into a
    // Shot, so window and picture must share one size and origin. The scene needs a main camera.
    engine::Vector2 ScreenOf(const engine::Vector3& world) {
        engine::Vector3 p = engine::Camera::Main(*engine_)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    /// Writes the picture to the build folder's screenshots/ and reads it back.
    Shot Take(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string path = (dir / (name + ".png")).string();
        engine::TakeScreenshot(*engine_, path);
        Shot s;
        int n = 0;
        // The final 3 asks for three channels whatever the file stores; n receives the file's own
        // count and is not used.
        unsigned char* px = stbi_load(path.c_str(), &s.w, &s.h, &n, 3);
        if (px) s.rgb.assign(px, px + static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 3);
        stbi_image_free(px);
        return s;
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
    Shot shot = demo.Take("BlobDemo");
    ASSERT_GT(shot.w, 0);
    const unsigned char* fill = shot.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(fill[0], 200) << "the orange fill at the blob's centre";
    EXPECT_LT(fill[2], 100);
    // The zero count is the baseline that lets the later count above 500 be credited to the panel.
    EXPECT_EQ(shot.Count(0xD9, 0x33, 0xBF), 0) << "no highlighter colour without the overlay";

    // With F3 the hierarchy panel lists the blob's rows in its highlighter's magenta.
    demo.engine().GetModule<Orvane::Helpers::DebugOverlay>().SetVisible(true);
    demo.Frames(2);  // Dear ImGui sizes a new window in its first frame and shows it from the next
    Shot overlay = demo.Take("BlobDemo_overlay");
    EXPECT_GT(overlay.Count(0xD9, 0x33, 0xBF), 500);
}

TEST(DemoScenes, DeformDemoBendsTheBallWhereAControlPointIsDragged) {
    Demo demo("DeformDemo");
    demo.Frames(5);
    // The mesh is bound once and top() rereads its vertices, so the ball must be deformed in this
    // same mesh object for the change to be seen.
    const auto& mesh = *demo.Find("Ball").GetComponent<engine::MeshFilter>()->sharedMesh;
    auto top = [&] {
        float y = -1e9f;
        for (const auto& v : mesh.Vertices()) y = std::max(y, v.y);
        return y;
    };
    float restTop = top();
    engine::Vector2 from = demo.ScreenOf(demo.Find("Top").transform().position());
    // The press gets a frame of its own before the pointer moves, so the drag starts on the
    // control point.
    demo.input().Enqueue(engine::InputEvent::Press(from.x, from.y));
    demo.Frames(1);
    // Ten small moves, one a frame, end 60 pixels right and 80 up from the start; screen y grows
    // downwards, hence the minus.
    for (int i = 1; i <= 10; ++i) {
        demo.input().Enqueue(engine::InputEvent::Move(from.x + 6 * i, from.y - 8 * i));
        demo.Frames(1);
    }
    demo.input().Enqueue(engine::InputEvent::Release());
    demo.Frames(3);
    EXPECT_GT(demo.Find("Top").transform().position().y, 3.0f) << "the control point followed the pointer";
    EXPECT_GT(top(), restTop + 0.2f) << "the ball's top (local units, a quarter of the world's) followed";
    Shot shot = demo.Take("DeformDemo");
    ASSERT_GT(shot.w, 0);
}

TEST(DemoScenes, PolygonDemoShowsTheStarAsItBreathes) {
    Demo demo("PolygonDemo");
    demo.Frames(30);
    const auto* first = demo.Find("Star").GetComponent<engine::MeshFilter>()->sharedMesh.get();
    // A copy, because the outline's update may rewrite the mesh or replace it; the mesh is fetched
    // again below for the same reason.
    std::vector<engine::Vector3> before = first->Vertices();
    demo.Frames(30);
    const auto& after = *demo.Find("Star").GetComponent<engine::MeshFilter>()->sharedMesh;
    EXPECT_NE(after.Vertices(), before) << "the display followed the moving outline";
    // A simple polygon of n corners splits into n - 2 triangles, here 10 - 2.
    EXPECT_EQ(after.TriangleCount(), 8) << "ten corners, eight triangles";
    Shot shot = demo.Take("PolygonDemo");
    ASSERT_GT(shot.w, 0);
    engine::Vector2 middle = demo.ScreenOf(demo.Find("Star").transform().position());
    const unsigned char* p = shot.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(p[0], 200) << "the star's yellow";
    EXPECT_GT(p[1], 170);
    EXPECT_LT(p[2], 170);
}

TEST(DemoScenes, ThrowDemoDropsTheBallFromHighUpOnT) {
    Demo demo("ThrowDemo");
    demo.Frames(10);
    demo.input().Enqueue(engine::InputEvent::Key(engine::KeyCode::T));
    // The key is queued and takes effect during the 30 frames that follow, so the height is read
    // half a second after the throw at the latest.
    demo.Frames(30);
    engine::Vector3 ball = demo.Find("TestBall").transform().position();
    EXPECT_GT(ball.y, 40.0f);
    Shot shot = demo.Take("ThrowDemo");
    ASSERT_GT(shot.w, 0);
    engine::Vector2 at = demo.ScreenOf(ball);
    const unsigned char* p = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    // Compares channels instead of matching a colour, so shading on the ball does not matter as
    // long as red leads blue by more than 40.
    EXPECT_GT(p[0], p[2] + 40) << "the red ball against the sky";
}
