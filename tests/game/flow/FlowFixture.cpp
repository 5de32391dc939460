/*
 * Builds a small engine world for one test and clears the process-wide state around it. The
 * persistence store and the state manager keep statics that outlive an engine, so both are reset
 * before the engine is made and again after it is gone. Modules are added on request, and input
 * has to be added before a tap. Scenes are put together as JSON text, with the bus and the manager
 * placed ahead of the test's own objects.
 */
#include "tests/game/flow/FlowFixture.h"

#include "engine/data/TemplateLibrary.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/Widgets.h"
#include "framework/persistence/Persist.h"
#include "game/flow/FlowTypes.h"
#include "tests/testkit/GameplayTypes.h"

namespace flow_testing {

void RegisterFlowTestTypes() {
    testkit::RegisterGameplayTypes();
    RegisterFlowTypes();
}

// The context is an optional filled in the body, not in the initialiser list, so that types are
// registered and statics are reset before an engine exists.
FlowWorld::FlowWorld(std::filesystem::path dataDir) {
    RegisterFlowTestTypes();
    Orvane::Persistence::Persist::ResetForTests();
    Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
    ctx.emplace(std::move(dataDir));
}

// The engine goes first, since its objects may still use the statics and its preferences module
// still has the file; the file is deleted last.
FlowWorld::~FlowWorld() {
    ctx.reset();
    Orvane::Persistence::Persist::ResetForTests();
    Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
    if (!prefsFile_.empty()) std::filesystem::remove(prefsFile_);
}

void FlowWorld::AddInput() {
    input_ = &engine().AddModule(std::make_unique<engine::InputModule>());
    engine().AddModule(std::make_unique<engine::UIEventSystem>());
}

// Must be called from inside a running test, whose name becomes the file's name. Parameterised
// tests have slashes in their names, which would be read as folders: "Sizes/Menu.Opens/0" becomes
// "Sizes_Menu.Opens_0.sqlite3".
void FlowWorld::AddPrefs() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
        if (c == '/') c = '_';
    prefsFile_ = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "test-prefs" / (name + ".sqlite3");
    std::filesystem::create_directories(prefsFile_.parent_path());
    std::filesystem::remove(prefsFile_);
    engine().AddModule(std::make_unique<engine::PreferencesModule>(prefsFile_));
}

void FlowWorld::Template(const std::string& name, std::string_view json) {
    engine::DataProblems problems;
    engine().templates().AddFromText(name, json, &problems);
    // A failed assertion leaves just this function; the test is marked as failed but its body goes
    // on.
    ASSERT_TRUE(problems.empty()) << engine::FormatProblems(problems);
}

engine::Scene& FlowWorld::Load(std::string_view objects, std::string_view initialState, std::string name) {
    std::string json = R"({"objects": [{"name": "Mediator", "components": [{"type": "Mediator"}]},
        {"name": "Manager", "components": [{"type": "GameStateManager", "initialState": ")";
    json += initialState;
    json += "\"}]}";
    // The comma is added only when objects follow, because JSON allows no trailing comma.
    if (!objects.empty()) {
        json += ",\n";
        json += objects;
    }
    json += "]}";
    return ctx->LoadText(json, std::move(name));
}

// Throws when nothing is found, since a reference cannot be null; the test framework reports the
// exception as a failure of the test.
engine::GameObject& FlowWorld::Find(engine::Scene& scene, std::string_view path) {
    engine::GameObject* o = scene.FindByPath(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
}

void FlowWorld::Tap(float x, float y) {
    if (!input_) throw std::logic_error("Tap needs AddInput first");
    // A press and its release in one frame would lose the press; the release comes a frame later.
    input_->Enqueue(engine::InputEvent::Press(x, y));
    Step();
    input_->Enqueue(engine::InputEvent::Release());
    Step();
}

float FlowWorld::MaskAlpha() {
    engine::GameObject* mask = engine().sceneManager().FindObjectByName("FullscreenMaskRoot");
    if (!mask) throw std::runtime_error("no FullscreenMaskRoot");
    return mask->GetComponent<engine::UIPanel>()->alpha();
}

// Needs a scene made by Load first, as the manager is created there.
Orvane::GameStateManagement::GameState FlowWorld::State() {
    return Orvane::GameStateManagement::GameStateManager::instance()->currentState()._();
}

} // namespace flow_testing
