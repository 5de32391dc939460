/*
 * Checks searches, paths, layers and component access on one small tree of objects. The fixture
 * builds it anew for each test, with two objects named X: a deep active one and a shallow inactive
 * one. They tell apart the tools that reach inactive objects, which are the search below a given
 * root and the layer change, from the scene-wide lookups by name, path or regex, which skip them.
 */
#include "framework/helpers/SceneTools.h"

#include "engine/core/Scene.h"
#include "framework/helpers/GameObjectTools.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;

// Two separate empty types, so a lookup for one has to fail on an object that holds just the
// other.
struct Marker : engine::Component {};
struct Other : engine::Component {};

// Root ─┬─ A ─┬─ A1 ── X (deep)
//       │     └─ A2
//       ├─ X (inactive)
//       └─ B ── B1
class SceneToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& s = ctx.scene();
        // The order of creation sets the order of siblings, which the tests of visiting order rely
        // on.
        root = &s.CreateObject("Root");
        a = &s.CreateObject("A", &root->transform());
        a1 = &s.CreateObject("A1", &a->transform());
        deepX = &s.CreateObject("X", &a1->transform());
        s.CreateObject("A2", &a->transform());
        shallowX = &s.CreateObject("X", &root->transform());
        shallowX->SetActive(false);
        b = &s.CreateObject("B", &root->transform());
        s.CreateObject("B1", &b->transform());
    }
    testing_support::TestContext ctx;
    // Set in SetUp and not owned here: the objects belong to the scene in ctx and are gone along
    // with it.
    GameObject *root, *a, *a1, *deepX, *shallowX, *b;
};

TEST_F(SceneToolsTest, FindRecursiveIsBreadthFirstWithTheRootFirst) {
    std::vector<std::string> visited;
    // Refusing each node keeps the search going through the whole tree, so visited ends up with
    // the complete order.
    EXPECT_EQ(SceneTools::FindRecursive(root->transform(), [&](Transform& t) {
                  visited.push_back(t.gameObject().name());
                  return false;
              }),
              nullptr);
    // Level by level: the root, then A, X and B, then A1, A2 and B1, and last the deep X.
    EXPECT_EQ(visited, (std::vector<std::string>{"Root", "A", "X", "B", "A1", "A2", "B1", "X"}));

    // The shallow match wins though the deeper one sits under an earlier sibling; inactive counts.
    EXPECT_EQ(SceneTools::FindRecursive(root->transform(), "X"), &shallowX->transform());
    EXPECT_EQ(SceneTools::FindRecursive(root->transform(), "Root"), &root->transform());
    EXPECT_EQ(SceneTools::FindRecursive(a->transform(), "X"), &deepX->transform());
    EXPECT_EQ(SceneTools::FindRecursive(root->transform(), "x"), nullptr) << "names are case-sensitive";
    // The pattern may match any part of a name, so it fits both A1 and B1; A1 comes first on their
    // shared level.
    EXPECT_EQ(SceneTools::FindRecursive(root->transform(), std::regex("1$")), &a1->transform());
    EXPECT_EQ(SceneTools::FindRecursive(root->transform(), std::regex("^Z")), nullptr);
}

TEST_F(SceneToolsTest, PathInSceneJoinsNamesFromTheTop) {
    EXPECT_EQ(SceneTools::GetPathInScene(&deepX->transform()), "Root->A->A1->X");
    EXPECT_EQ(SceneTools::GetPathInScene(&a->transform()), "Root->A");
    EXPECT_EQ(SceneTools::GetPathInScene(&root->transform()), "Root");
    // A null transform gives an empty path and not an error.
    EXPECT_EQ(SceneTools::GetPathInScene(nullptr), "");
}

TEST_F(SceneToolsTest, FindWithComponentLooksUpActiveObjectsByNameOrPath) {
    Marker& onB = b->AddComponent<Marker>();
    shallowX->AddComponent<Marker>();
    a1->AddComponent<Marker>();
    EXPECT_EQ(SceneTools::FindWithComponent<Marker>("B"), &onB);
    EXPECT_EQ(SceneTools::FindWithComponent<Other>("B"), nullptr);
    EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Nobody"), nullptr);
    // The deep X is active but has no Marker, so neither of the two objects qualifies.
    EXPECT_EQ(SceneTools::FindWithComponent<Marker>("X"), nullptr) << "the X with a Marker is inactive";
    // Paths are looked up with slashes here, unlike the arrows GetPathInScene puts between names.
    EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Root/A/A1"), a1->GetComponent<Marker>());
    EXPECT_EQ(SceneTools::FindWithComponent<Marker>("Root/X"), nullptr);
}

TEST_F(SceneToolsTest, ApplyToMaybeComponentSkipsEmptyAndDestroyedTargets) {
    Marker& m = a->AddComponent<Marker>();
    engine::Ref<Marker> ref(&m);
    int calls = 0;
    // The target is handed back to the caller, and the count goes up only if the callback received
    // m itself.
    EXPECT_EQ(SceneTools::ApplyToMaybeComponent(ref, [&](Marker& target) { calls += &target == &m; }), ref);
    // The ref now outlives its component and has to count as empty, so the next call must not run
    // its callback.
    engine::DestroyImmediate(m);
    SceneTools::ApplyToMaybeComponent(ref, [&](Marker&) { ++calls; });
    SceneTools::ApplyToMaybeComponent(engine::Ref<Marker>(), [&](Marker&) { ++calls; });
    SceneTools::ApplyToMaybeComponent(static_cast<Marker*>(nullptr), [&](Marker&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneToolsTest, SetLayerRecursivelyReachesEveryDescendant) {
    SceneTools::SetLayerRecursively(*a, 9);
    EXPECT_EQ(a->layer(), 9);
    EXPECT_EQ(a1->layer(), 9);
    EXPECT_EQ(deepX->layer(), 9);
    // The change goes down from A only; the root above it and its sibling B keep layer 0.
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(b->layer(), 0);
    SceneTools::SetLayerRecursively(*root, 4);
    EXPECT_EQ(shallowX->layer(), 4) << "inactive children too";
}

TEST_F(SceneToolsTest, ComponentAccessOnObjectsAndThroughComponents) {
    EXPECT_FALSE(GameObjectTools::HasComponent<Marker>(*b));
    Marker& added = GameObjectTools::GetOrAddComponent<Marker>(*b);
    // The second call finds the component added by the first, so the address is the same and B
    // still has just one.
    EXPECT_EQ(&GameObjectTools::GetOrAddComponent<Marker>(*b), &added);
    EXPECT_EQ(b->GetComponents<Marker>().size(), 1u);
    EXPECT_TRUE(ComponentExtensions::HasComponent<Marker>(b->transform()));
    // A component stands for the object it sits on, so asking through the Marker looks at
    // everything attached to B.
    EXPECT_FALSE(ComponentExtensions::HasComponent<Other>(added));
    Other& other = ComponentExtensions::GetOrAddComponent<Other>(added);
    EXPECT_EQ(&ComponentExtensions::GetOrAddComponent<Other>(b->transform()), &other);
    ComponentExtensions::AddComponent<Other>(added);
    EXPECT_EQ(b->GetComponents<Other>().size(), 2u) << "AddComponent always adds";
}

TEST_F(SceneToolsTest, FindByRegexTakesTheFirstActiveObjectInSceneOrder) {
    // A, A1 and A2 all match; A is taken because a parent comes before its children.
    EXPECT_EQ(GameObjectTools::FindByRegex(std::regex("^A")), a);
    EXPECT_EQ(GameObjectTools::FindByRegex(std::regex("X")), deepX) << "the shallow X is inactive";
    // The fixture keeps no pointer to B1, so it is reached as B's first child.
    EXPECT_EQ(GameObjectTools::FindByRegex(std::regex("B1")), &b->transform().GetChild(0).gameObject());
    // The pattern fits nothing but an empty name, and a search without a match gives null.
    EXPECT_EQ(GameObjectTools::FindByRegex(std::regex("^$")), nullptr);
}

} // namespace
