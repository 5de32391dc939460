#include "FeelRun.h"

#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/render/RenderModule.h"
#include "framework/helpers/FPSDisplay.h"
#include "game/feel/Celebration.h"
#include "game/swarm/demo/SwarmDemoDirector.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>

namespace feel_test {
namespace {

using engine::InputEvent;

// As SwarmDemoTest: the left gate of the first two pairs, the right one of the third, then the centre.
float TargetX(float z) {
    if (z < 40) return 0;
    if (z < 90) return -5.5f;
    if (z < 100) return 0;
    if (z < 116) return 5.5f;
    return 0;
}

} // namespace

std::string BuildPath(const std::string& name) { return std::string(SWARMBOWL_BINARY_DIR) + "/" + name; }

FeelRun::FeelRun(const std::string& prefs, glm::ivec2 window, const std::string& soundLog) {
    Orvane::Helpers::FPSDisplay::ResetForTests();
    app::RegisterAllTypes();
    const bool windowed = window.x > 0;
    engine::EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    config.headless = !windowed;
    config.seed = 7;
    engine = std::make_unique<engine::Engine>(config);
    app::Options options;
    options.headless = !windowed;
    options.prefsFile = prefs;
    options.analyticsFile = BuildPath("feel_test_analytics.jsonl");
    if (windowed) {
        options.width = window.x;
        options.height = window.y;
        // A run that takes screenshots: the picture has the size asked for, whatever the display.
        options.screenshot = BuildPath("feel-unused.png");
    }
    app::AddEngineModules(*engine, options);
    input = &engine->GetModule<engine::InputModule>();
    if (!soundLog.empty()) log = std::make_unique<engine::SoundLog>(*engine, soundLog);
    engine->sceneManager().LoadScene("SwarmDemo");
    Step();
}

FeelRun::~FeelRun() {
    log.reset();
    engine.reset();
}

void FeelRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(FRAME);
}

SwarmController& FeelRun::swarm() { return *engine->sceneManager().FindObjectOfType<SwarmController>(); }

void FeelRun::Steer() {
    const auto& balls = swarm().Balls();
    if (balls.empty() || !balls.front()) return;
    engine::Vector3 c = swarm().GetAveragePosition();
    float error = TargetX(c.z + 6) - c.x;
    int width = input->State().ScreenWidth();
    int height = input->State().ScreenHeight();
    if (!held) {
        fingerX = width * 0.5f;
        input->Enqueue(InputEvent::Press(fingerX, height * 0.7f));
        held = true;
        return;
    }
    float pixels = std::clamp(error / 10.0f / (FRAME / width * 560), -40.0f, 40.0f);
    if (fingerX + pixels < 10 || fingerX + pixels > width - 10) {
        input->Enqueue(InputEvent::Release());
        held = false;
        return;
    }
    fingerX += pixels;
    input->Enqueue(InputEvent::Move(fingerX, height * 0.7f));
}

void FeelRun::Release() {
    if (held) input->Enqueue(InputEvent::Release());
    held = false;
}

void FeelRun::Tap() {
    const auto& s = input->State();
    input->Enqueue(InputEvent::Press(s.ScreenWidth() * 0.5f, s.ScreenHeight() * 0.5f));
    Step();
    input->Enqueue(InputEvent::Release());
    Step();
}

bool FeelRun::RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (each) each();
        Step();
    }
    return done();
}

float FeelRun::ShootDir() {
    auto& values = Orvane::Helpers::FPSDisplay::customValues();
    auto it = values.find("SHOOT DIR");
    return it == values.end() ? -1 : std::stof(it->second.value);
}

bool FeelRun::PlayToWin() {
    auto* director = engine->sceneManager().FindObjectOfType<SwarmDemoDirector>();
    if (!RunUntil([&] { return director->BallsAtFinish() >= 0; }, 60 * 20, [&] { Steer(); })) return false;
    Release();
    if (!RunUntil([&] { float a = ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 10)) return false;
    Tap();
    auto* celebration = engine->sceneManager().FindObjectOfType<Celebration>();
    return RunUntil([&] { return celebration->Outcome() == 1; }, 60 * 8);
}

void FeelRun::Shot(const std::string& name) {
    const std::string path = BuildPath(name);
    engine::TakeScreenshot(*engine, path);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    EXPECT_NE(px, nullptr) << path;
    stbi_image_free(px);
}

} // namespace feel_test
