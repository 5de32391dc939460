/*
 * Pins down the order in which components receive their callbacks, by comparing the lines that
 * recorders write to a shared journal. Scenes are loaded from text or built object by object, then
 * activated, disabled, destroyed or reparented, with frames stepped in between. Awake, OnEnable
 * and OnDisable come during the call that causes them, Start and Update wait for a frame, and
 * destruction waits for the end of one.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

using core_tests::Journal;
using core_tests::Recorder;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder types must be known before SCENE is loaded, since the scene text names
        // them.
        core_tests::RegisterRecorders();
        // The journal is shared by all tests, so lines from an earlier one would spoil the
        // comparison.
        Journal().clear();
    }
    testing_support::TestContext ctx;
};

// Two roots, a child, an early component at the end of the hierarchy, an inactive object.
constexpr const char* SCENE = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}],
   "children": [{"name": "A1", "components": [{"type": "Recorder"}]}]},
  {"name": "Sleeping", "active": false, "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "EarlyRecorder"}, {"type": "Recorder"}]}
]})";

} // namespace

TEST_F(Lifecycle, SceneLoadRunsCreationStepsInExecutionThenHierarchyOrder) {
    ctx.LoadText(SCENE);
    // B appears twice because it has two components: its EarlyRecorder runs ahead of the whole
    // hierarchy, its plain Recorder last. Each component gets Awake and OnEnable together before
    // the next one's turn. Sleeping is missing because it is inactive.
    EXPECT_EQ(Journal(), (Lines{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                                "B.Awake", "B.OnEnable"}));
    Journal().clear();
    ctx.Step();
    // Every Start comes before the first Update, so an Update can rely on the others having
    // started.
    EXPECT_EQ(Journal(), (Lines{"B.Start", "A.Start", "A1.Start", "B.Start", "B.Update", "A.Update", "A1.Update",
                                "B.Update"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
    engine::Scene& scene = ctx.LoadText(SCENE);
    ctx.Step();
    Journal().clear();
    engine::GameObject* sleeping = scene.FindByPath("Sleeping");
    ASSERT_NE(sleeping, nullptr);
    // The component exists and can be found, but has not had its Awake.
    EXPECT_FALSE(sleeping->GetComponent<Recorder>()->awoken());
    sleeping->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Sleeping.Awake", "Sleeping.OnEnable"}));
    sleeping->SetActive(false);
    sleeping->SetActive(true);
    ctx.Step();
    // The second activation brings only OnEnable, as Awake happens once in a component's life.
    // Start waited for the frame, so switching off and on before it gives a single Start.
    EXPECT_EQ(Journal(), (Lines{"Sleeping.Awake", "Sleeping.OnEnable", "Sleeping.OnDisable", "Sleeping.OnEnable",
                                "Sleeping.Start", "Sleeping.Update"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndStopsUpdates) {
    engine::Scene& scene = ctx.LoadText(SCENE);
    ctx.Step();
    engine::GameObject* a = scene.FindByPath("A");
    auto* a1 = scene.FindByPath("A/A1")->GetComponent<Recorder>();
    Journal().clear();
    a->SetActive(false);
    // The parent is told before its child, and the child hears of it although only A was switched.
    EXPECT_EQ(Journal(), (Lines{"A.OnDisable", "A1.OnDisable"}));
    int before = a1->updates;
    ctx.Step(3);
    EXPECT_EQ(a1->updates, before);
    a->SetActive(true);
    ctx.Step();
    // Exactly one more: the three frames spent inactive are not made up for.
    EXPECT_EQ(a1->updates, before + 1);
}

TEST_F(Lifecycle, AddComponentOnActiveObjectAwakesAtOnceAndStartsNextFrame) {
    engine::GameObject& o = ctx.scene().CreateObject("Late");
    auto& r = o.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"Late.Awake", "Late.OnEnable"}));
    // Awake has already run inside AddComponent, but Start waits for the next frame. Code that
    // adds a component can therefore still set its fields before Start sees them.
    EXPECT_FALSE(r.started());
    ctx.Step();
    EXPECT_TRUE(r.started());
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    engine::GameObject& o = ctx.scene().CreateObject("Off");
    auto& r = o.AddComponent<Recorder>();
    // Disabled before its first frame, so Start stays pending and runs only once the component is
    // enabled again.
    r.SetEnabled(false);
    ctx.Step(2);
    EXPECT_FALSE(r.started());
    r.SetEnabled(true);
    ctx.Step();
    EXPECT_EQ(Journal(), (Lines{"Off.Awake", "Off.OnEnable", "Off.OnDisable", "Off.OnEnable", "Off.Start", "Off.Update"}));
}

TEST_F(Lifecycle, DestroyRunsOnDisableThenOnDestroyAtEndOfFrameOnlyForAwokenObjects) {
    engine::Scene& scene = ctx.LoadText(SCENE);
    ctx.Step();
    Journal().clear();
    engine::Destroy(*scene.FindByPath("A"));
    engine::Destroy(*scene.FindByPath("Sleeping"));
    // Destroy only marks the object. Nothing is called and nothing removed until the frame ends,
    // so pointers found earlier in the frame remain usable.
    EXPECT_TRUE(Journal().empty());
    ctx.Step();
    // A's Update still ran this frame; the removal comes at the end of it. Sleeping never woke.
    EXPECT_EQ(Journal(), (Lines{"A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy"}));
    // After that frame the object can no longer be found, and pointers to it must not be used.
    EXPECT_EQ(scene.FindByPath("A"), nullptr);
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    engine::GameObject& parent = ctx.scene().CreateObject("P");
    parent.SetActive(false);
    engine::GameObject& o = ctx.scene().CreateObject("O");
    o.AddComponent<Recorder>();
    o.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalPosition({10, 0, 0});
    // The parent stands at (10, 0, 0). Keeping the world position (1, 2, 3) makes the local one (1
    // - 10, 2, 3) = (-9, 2, 3).
    o.transform().SetParent(&parent.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(o.transform().position(), engine::Vector3(1, 2, 3)) << "world placement kept";
    EXPECT_EQ(o.transform().localPosition(), engine::Vector3(-9, 2, 3));
    // The object's own active flag was not touched; the inactive parent alone is enough to disable
    // its components.
    EXPECT_EQ(Journal().back(), "O.OnDisable");
    // o is now a child of parent, so this would close a loop in the hierarchy and is refused.
    EXPECT_THROW(parent.transform().SetParent(&o.transform()), engine::InvalidOperation);
}
