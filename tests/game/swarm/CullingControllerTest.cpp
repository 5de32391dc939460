#include "game/swarm/CullingController.h"
#include "game/swarm/Deactivatable.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

// A camera at (0, 10, -5) looking down the track, pitched 30 degrees towards it.
const engine::Vector3 CAMERA{0, 10, -5};

struct CullingWorld {
    testing_support::TestContext ctx;
    engine::LogCapture log;
    CullingController* culling = nullptr;

    /// Objects "D0", "D1", ... at `offsets` from the camera, active as `active` says.
    explicit CullingWorld(const std::vector<engine::Vector3>& offsets, const std::vector<bool>& active = {},
                          bool camera = true) {
        swarm_testing::RegisterGameplayTypes();
        std::string json = R"({"objects": [{"name": "Culling", "components": [{"type": "CullingController"}]})";
        if (camera)
            json += R"(, {"name": "Camera", "position": [0, 10, -5], "rotation": [30, 0, 0], "components": [{"type": "Camera"}]})";
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            engine::Vector3 p = CAMERA + offsets[i];
            json += R"(, {"name": "D)" + std::to_string(i) + R"(", "position": [)" + std::to_string(p.x) + ", " +
                    std::to_string(p.y) + ", " + std::to_string(p.z) + R"(], "components": [{"type": "Deactivatable"}]})";
        }
        json += "]}";
        ctx.LoadText(json);
        culling = ctx.scenes().FindObjectByName("Culling")->GetComponent<CullingController>();
        culling->RetrieveObjectsFromScene();
        for (std::size_t i = 0; i < active.size(); ++i) Object(i).SetActive(active[i]);
    }
    engine::GameObject& Object(std::size_t i) { return culling->Objects().at(i)->gameObject(); }
    /// '1' for each active object, '0' for each inactive one, in list order.
    std::string States() {
        std::string s;
        for (std::size_t i = 0; i < culling->Objects().size(); ++i) s += Object(i).activeSelf() ? '1' : '0';
        return s;
    }
};

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST(CullingController, ExaminesTwentyPerFrameAndWrapsAround) {
    // All 45 behind the camera: each examined object goes off, which shows the batches.
    CullingWorld w(std::vector<engine::Vector3>(45, engine::Vector3(0, 0, -10)));
    ASSERT_EQ(w.culling->Objects().size(), 45u);
    w.culling->StartCulling();  // the first pass runs at once
    EXPECT_EQ(w.States(), Repeat('0', 20) + Repeat('1', 25));
    w.ctx.Step();
    EXPECT_EQ(w.States(), Repeat('0', 40) + Repeat('1', 5));
    w.ctx.Step();
    EXPECT_EQ(w.States(), Repeat('0', 45));
    // Now all ahead: the next pass starts again at entry 0 and brings back the first batch.
    for (std::size_t i = 0; i < 45; ++i) w.Object(i).transform().SetPosition(CAMERA + engine::Vector3(0, 0, 10));
    w.ctx.Step();
    EXPECT_EQ(w.States(), Repeat('1', 20) + Repeat('0', 25));
}

TEST(CullingController, KeepsWhatIsAheadAndNearOnly) {
    struct Case {
        engine::Vector3 offset;
        bool before, after;
    } cases[] = {
        {{0, 50, 0}, true, false},    // straight above: not ahead
        {{0, -9, 0}, true, false},    // straight below
        {{0, -9, 0.1f}, true, true},  // only just ahead, far below the line of sight
        {{0, 0, -10}, true, false},   // behind
        {{12, 0, 0}, true, false},    // beside
        {{0, 0, 251}, true, false},   // too far
        {{0, 0, 250}, true, true},    // exactly maxDistance keeps its state
        {{0, 0, 250}, false, false},
        {{3, 0, 100}, false, true},   // ahead and near: comes back
        {{0, 0, -100}, false, false},
    };
    std::vector<engine::Vector3> offsets;
    std::vector<bool> before;
    std::string expected;
    for (const auto& c : cases) {
        offsets.push_back(c.offset);
        before.push_back(c.before);
        expected += c.after ? '1' : '0';
    }
    CullingWorld w(offsets, before);
    w.culling->StartCulling();
    EXPECT_EQ(w.States(), expected);
}

TEST(CullingController, AnObjectLeftBehindComesBackWhenTheCameraHasItAhead) {
    CullingWorld w({{0, 0, 400}});
    w.culling->StartCulling();
    EXPECT_EQ(w.States(), "0") << "too far ahead";
    w.ctx.Step(3);
    engine::GameObject& camera = *w.ctx.scenes().FindObjectByName("Camera");
    camera.transform().SetPosition(CAMERA + engine::Vector3(0, 0, 200));
    w.ctx.Step();
    EXPECT_EQ(w.States(), "1");
    camera.transform().SetPosition(CAMERA + engine::Vector3(0, 0, 401));
    w.ctx.Step();
    EXPECT_EQ(w.States(), "0") << "passed";
}

TEST(CullingController, FailsAtItsFirstPassWithoutAMainCamera) {
    CullingWorld w({{0, 0, 10}}, {}, false);
    w.culling->StartCulling();
    EXPECT_TRUE(w.log.Contains("found no main camera", engine::LogLevel::Error));
    EXPECT_EQ(w.States(), "1");
}

} // namespace
