/*
 * Loads scenes from JSON text and checks what the injection container gives their components, and
 * when. A test puts its bindings into TestInstaller::Install() before loading, because the
 * installer runs them while the scene loads. The components note their steps in Journal(), which
 * the tests then compare with the expected order. Both are statics shared by the whole process, so
 * they are set up afresh for tests that depend on them, and the installer is cleared afterwards.
 */
#include "Services.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/inject/InjectModule.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace inject_tests {
namespace {

using engine::Container;

// Bound by address, and compared by address in a test, so it lives at namespace scope and outlasts
// every context.
GameSettings sharedSettings;

// An installer, a consumer of each kind, two level managers, and the input on an inactive object.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Installer", "components": [{"type": "TestInstaller", "fixedLevel": "LevelB"}]},
  {"name": "Game", "components": [{"type": "Controller"}]},
  {"name": "Consumer", "components": [{"type": "DerivedConsumer"}]},
  {"name": "LevelA", "components": [{"type": "LevelManager"}]},
  {"name": "LevelB", "components": [{"type": "LevelManager"}]},
  {"name": "CullA", "components": [{"type": "Culling", "fail": true}]},
  {"name": "CullB", "components": [{"type": "Culling"}]},
  {"name": "Hidden", "active": false, "children": [{"name": "Input", "components": [{"type": "DragInput"}]}]}
]})";

// What most scenes bind: every collaborator the Controller and the consumers want.
void BindBasics(Container& c) {
    c.BindInstance(sharedSettings);
    c.BindInterfacesAndSelfTo<Controller, engine::IInitializable>();
    // SCENE has two LevelManagers. The search binds one of them, LevelA, which comes first.
    c.BindFromHierarchy<LevelManager>();
    // Asks for an interface: the component that implements it, DragInput, is found although its
    // parent is inactive.
    c.BindFromHierarchy<IDrag>();
}

// Gives null both when the path leads nowhere and when the object has no such component. A path
// joins names with a slash, as in "Hidden/Input".
template <class T> T* On(engine::Scene& scene, const char* path) {
    engine::GameObject* o = scene.FindByPath(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Gives each test a new engine context, an empty journal and the basic bindings.
class Injection : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterServiceTypes();
        Journal().clear();
        // Only a default: a test that wants other bindings replaces it before it calls LoadText.
        TestInstaller::Install() = [](Container& c, TestInstaller&) { BindBasics(c); };
    }
    // Runs before ctx is destroyed and keeps one test's bindings from reaching the next.
    void TearDown() override { TestInstaller::Install() = nullptr; }
    Container& ContainerOf(engine::Scene& scene) {
        Container* c = ctx.engine().GetModule<engine::InjectModule>().ContainerOf(scene);
        // Callers need a reference, so a missing container ends the test with a message instead of
        // a null dereference.
        if (!c) throw std::runtime_error("the scene has no container");
        return *c;
    }
    testing_support::TestContext ctx;
};

TEST_F(Injection, FieldsAreSetBeforeAwakeAndInitializeRunsAfterTheCreationStepsBeforeStart) {
    engine::LogCapture log;
    engine::Scene& scene = ctx.LoadText(SCENE);
    ctx.Step();
    auto controller = Journal();
    // Other components write to the same journal, so only lines that begin with "Controller." are
    // kept. Searching backwards from position 0 can match at the start only.
    controller.erase(std::remove_if(controller.begin(), controller.end(),
                                    [](const std::string& l) { return l.rfind("Controller.", 0) != 0; }),
                     controller.end());
    EXPECT_EQ(controller, (Lines{"Controller.Awake level=set input=set settings=set construct=set",
                                 "Controller.OnEnable",
                                 "Controller.Initialize level=set input=set settings=set construct=set",
                                 "Controller.Start"}));
    // Initialize comes after every creation step of the scene, not only the controller's.
    auto at = [&](const std::string& line) { return std::find(Journal().begin(), Journal().end(), line); };
    // A line that is not found gives end(), which would count as later than everything. The exact
    // comparison above has already shown that the Initialize line is there.
    EXPECT_LT(at("Consumer.Awake level=set"), at("Controller.Initialize level=set input=set settings=set construct=set"));
    // The input lives on an inactive object and was still found.
    Controller* c = On<Controller>(scene, "Game");
    DragInput* drag = On<DragInput>(scene, "Hidden/Input");
    // DragInput has two bases, so its IDrag part can have another address than the object. The
    // cast makes both sides IDrag pointers.
    EXPECT_EQ(c->input.Get(), static_cast<IDrag*>(drag));
    // Being found and injected does not wake the component: its parent is inactive, so Awake has
    // not run.
    EXPECT_FALSE(drag->awoken());
    // 0.5 is what DragInput::Drag returns, so Construct really called the injected object. The
    // value is exact in binary, so plain equality is enough.
    EXPECT_EQ(c->constructedDrag, 0.5f);
    EXPECT_EQ(c->settings, &sharedSettings);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Replaces the default bindings with one of each kind and checks that the container and the
// injected fields agree on every instance.
TEST_F(Injection, InstanceAndInterfaceBindingsHandOutTheSameInstanceToEveryone) {
    TestInstaller::Install() = [](Container& c, TestInstaller& self) {
        c.BindInstance(self.fixedLevel);                       // LevelB, from the installer's field
        c.BindInstance(std::make_unique<GameSettings>());        // owned by the container
        c.BindInterfacesAndSelfTo<DragInput, IDrag>();
        c.BindInterfacesAndSelfTo<Controller, engine::IInitializable>();
    };
    engine::Scene& scene = ctx.LoadText(SCENE);
    Container& c = ContainerOf(scene);
    LevelManager* levelB = On<LevelManager>(scene, "LevelB");
    EXPECT_EQ(&c.Resolve<LevelManager>(), levelB);
    EXPECT_EQ(c.TryResolve<IDrag>(), static_cast<IDrag*>(On<DragInput>(scene, "Hidden/Input")));
    EXPECT_EQ(c.TryResolve<DragInput>(), On<DragInput>(scene, "Hidden/Input"));
    EXPECT_EQ(c.TryResolve<engine::IInitializable>(), static_cast<engine::IInitializable*>(On<Controller>(scene, "Game")));
    EXPECT_EQ(c.Resolve<GameSettings>().difficulty, 3);
    // The scene does contain Culling components, but none is bound. TryResolve answers null for
    // that, while Resolve throws.
    EXPECT_EQ(c.TryResolve<Culling>(), nullptr);
    EXPECT_THROW(c.Resolve<Culling>(), engine::EngineError);

    Controller* controller = On<Controller>(scene, "Game");
    EXPECT_EQ(controller->levelManager.Get(), levelB);
    EXPECT_EQ(controller->settings, c.TryResolve<GameSettings>());
    // A derived consumer gets its base's points and its own.
    auto* consumer = On<DerivedConsumer>(scene, "Consumer");
    EXPECT_EQ(consumer->levelManager.Get(), levelB);
    EXPECT_TRUE(consumer->input);

    // Objects made later are injected on request.
    engine::GameObject& late = scene.CreateObject("Late");
    auto& lateConsumer = late.AddComponent<Consumer>();
    EXPECT_TRUE(c.InjectGameObject(late));
    EXPECT_EQ(lateConsumer.levelManager.Get(), levelB);

    // The unload is asynchronous, so a step follows before the container is looked up again.
    // "Test" is the name of the scene that LoadText makes.
    ctx.scenes().UnloadSceneAsync("Test");
    ctx.Step();
    EXPECT_EQ(ctx.engine().GetModule<engine::InjectModule>().ContainerOf(scene), nullptr);
}

TEST_F(Injection, InitializeRunsOncePerInstanceInBindingOrderAndAFailureStopsNoOther) {
    engine::LogCapture log;
    TestInstaller::Install() = [](Container& c, TestInstaller& self) {
        // The installer runs inside LoadText, before the test has the scene in hand, so the scene
        // is reached through the installer's own object.
        c.BindInstance(*On<Culling>(self.gameObject().scene(), "CullB"));
        BindBasics(c);                         // the controller
        c.BindFromHierarchy<Culling>();        // CullA, which fails
        c.BindFromHierarchy<Controller>();     // the controller again: still one call
    };
    ctx.LoadText(SCENE);
    Lines initialized;
    // There is no Step in this test: Initialize has already run when LoadText returns. Cutting at
    // the first space turns "Controller.Initialize level=set ..." into "Controller.Initialize".
    for (const auto& line : Journal())
        if (line.find(".Initialize") != std::string::npos) initialized.push_back(line.substr(0, line.find(' ')));
    // The order follows the bindings, not the scene, where the controller comes first and CullA
    // stands before CullB.
    EXPECT_EQ(initialized, (Lines{"CullB.Initialize", "Controller.Initialize", "CullA.Initialize"}));
    EXPECT_TRUE(log.Contains("Culling on 'CullA' failed in Initialize: culling broke", engine::LogLevel::Error));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(Injection, ASceneWithoutInstallersGetsNoContainerAndNoComplaints) {
    engine::LogCapture log;
    engine::Scene& scene = ctx.LoadText(R"({"objects": [{"name": "C", "components": [{"type": "Consumer"}]}]})");
    EXPECT_EQ(ctx.engine().GetModule<engine::InjectModule>().ContainerOf(scene), nullptr);
    // Consumer declares a LevelManager field, but without a container nobody tries to fill it, so
    // it stays empty and no error is logged.
    EXPECT_EQ(Journal(), (Lines{"Consumer.Awake level=none"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Runs a table of faulty installers over one scene. It has no fixture, so each round does its own
// setup and the end restores the shared state.
TEST(InjectionErrors, EachNamesWhatIsMissingAndTheSceneStillLoads) {
    struct Case {
        const char* name;
        std::function<void(Container&, TestInstaller&)> install;
        // Part of the expected error text, not necessarily the whole entry.
        const char* logged;
    };
    const Case cases[] = {
        {"nothing bound to a field", [](Container&, TestInstaller&) {},
         "DerivedConsumer on 'Consumer' failed in injection: DerivedConsumer.levelManager wants LevelManager, but nothing is "
         "bound to LevelManager in scene 'Test'"},
        {"nothing in the hierarchy", [](Container& c, TestInstaller&) { c.BindFromHierarchy<Culling>(); },
         "TestInstaller on 'Installer' failed in InstallBindings: Nothing to bind for Culling: no component of that "
         "type in scene 'Test' (inactive objects included)"},
        {"an empty instance", [](Container& c, TestInstaller&) { c.BindInstance(engine::Ref<LevelManager>()); },
         "Nothing to bind for LevelManager in scene 'Test': the instance is none"},
        {"two instances for one type",
         [](Container& c, TestInstaller& self) {
             // The search finds LevelA while fixedLevel is LevelB. Binding both is accepted, and
             // the error comes when a consumer wants the type.
             c.BindFromHierarchy<LevelManager>();
             c.BindInstance(self.fixedLevel);
         },
         "DerivedConsumer.levelManager wants LevelManager, but different instances are bound to LevelManager in scene "
         "'Test'"},
        {"a method parameter", [](Container& c, TestInstaller&) { c.BindFromHierarchy<LevelManager>(); },
         "Controller on 'Game' failed in injection: Controller.Construct parameter 2 wants inject_tests::IDrag, but "
         "nothing is bound to inject_tests::IDrag in scene 'Test'"},
    };
    // Holds no Culling and no DragInput, so the hierarchy search for Culling has nothing to find.
    constexpr const char* ERROR_SCENE = R"({"objects": [
      {"name": "Installer", "components": [{"type": "TestInstaller", "fixedLevel": "LevelB"}]},
      {"name": "Game", "components": [{"type": "Controller"}]},
      {"name": "Consumer", "components": [{"type": "DerivedConsumer"}]},
      {"name": "LevelA", "components": [{"type": "LevelManager"}]},
      {"name": "LevelB", "components": [{"type": "LevelManager"}]}
    ]})";
    engine::Log::SetStderr(false);  // every case logs on purpose
    for (const Case& c : cases) {
        RegisterServiceTypes();
        // Without this, a "Controller.Start" left by the previous case would satisfy the check
        // below.
        Journal().clear();
        TestInstaller::Install() = c.install;
        testing_support::TestContext ctx;
        engine::LogCapture log;
        // A pointer, because the reference from LoadText is obtained inside the assertion and is
        // needed after it.
        engine::Scene* scene = nullptr;
        ASSERT_NO_THROW(scene = &ctx.LoadText(ERROR_SCENE)) << c.name;
        ctx.Step();
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error))
            << c.name << "\n  first error: "
            << (log.Count(engine::LogLevel::Error) ? log.Entries().front().text : std::string("none"));
        // The scene went on: creation steps and Start ran.
        EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Controller.Start"), Journal().end()) << c.name;
        EXPECT_TRUE(On<Controller>(*scene, "Game")->started()) << c.name;
    }
    // The switch is static and would otherwise stay off for tests that run later in the process.
    engine::Log::SetStderr(true);
    TestInstaller::Install() = nullptr;
}

TEST(InjectionErrors, AMethodIsNotCalledWithSomeOfItsCollaboratorsMissing) {
    RegisterServiceTypes();
    // SCENE does contain a DragInput, but only LevelManager is bound: being in the scene is not
    // enough to be injected.
    TestInstaller::Install() = [](Container& c, TestInstaller&) { c.BindFromHierarchy<LevelManager>(); };
    testing_support::TestContext ctx;
    engine::LogCapture log;
    engine::Scene& scene = ctx.LoadText(SCENE);
    Controller* controller = On<Controller>(scene, "Game");
    EXPECT_TRUE(controller->levelManager);       // the field that could be filled was
    // A level was available for the first parameter, so an empty value here shows that Construct
    // was not called at all.
    EXPECT_FALSE(controller->constructedLevel);  // Construct wanted an IDrag too
    EXPECT_FALSE(controller->input);
    TestInstaller::Install() = nullptr;
}

} // namespace
} // namespace inject_tests
