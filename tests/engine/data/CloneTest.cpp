/*
 * Checks what Instantiate does with a tree of objects: field values are copied, references to
 * objects inside the tree are turned to their copies, and references to outside objects are kept.
 * The source is an object in a loaded scene in one test and a template from the library in the
 * other. RegisterLinker must run before the JSON that names the Linker type is read.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

class Linker : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> other;
    std::vector<engine::Ref<engine::GameObject>> list;
    float speed = 1;
    // Keeps whether target was already set when the hook ran, since a later look at target could
    // not tell the order.
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
    bool awakeSawTarget = false;
};

void RegisterLinker() {
    engine::TypeRegistry::Instance()
        .Register<Linker>("Linker")
        .Field("target", &Linker::target)
        .Field("other", &Linker::other)
        .Field("list", &Linker::list)
        .Field("speed", &Linker::speed);
}

} // namespace

TEST(Clone, ReferencesInsideTheTreeFollowTheCopiesAndOutsideStay) {
    RegisterLinker();
    testing_support::TestContext ctx;
    engine::Scene& scene = ctx.LoadText(R"({"objects": [
      {"name": "Outside"},
      {"name": "Root", "position": [1, 0, 0], "components": [
         {"type": "Linker", "target": "Root/Child", "other": "Outside", "list": ["Root", "Outside"], "speed": 7}],
       "children": [{"name": "Child", "active": false}]}]})");
    engine::GameObject& root = *scene.FindByPath("Root");
    engine::GameObject& copy = ctx.engine().Instantiate(root, {0, 0, 5}, engine::Quaternion(1, 0, 0, 0));
    auto* l = copy.GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->speed, 7);
    EXPECT_EQ(l->target.Get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_NE(l->target.Get(), scene.FindByPath("Root/Child"));
    EXPECT_EQ(l->other.Get(), &scene.FindByPath("Outside")->transform());
    // One list holds both cases: Root is the top of the copied tree and becomes the copy, while
    // Outside stays the original.
    EXPECT_EQ(l->list[0].Get(), &copy);
    EXPECT_EQ(l->list[1].Get(), scene.FindByPath("Outside"));
    EXPECT_TRUE(l->awakeSawTarget) << "fields are copied before the copy's Awake";
    EXPECT_FALSE(copy.transform().GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(copy.transform().position(), engine::Vector3(0, 0, 5));
}

TEST(Clone, TemplatesNeverRunAndTheirClonesDo) {
    RegisterLinker();
    testing_support::TestContext ctx;
    engine::GameObject* prefab = ctx.engine().templates().AddFromText(
        "Ball", R"({"name": "Ball", "components": [{"type": "Linker", "target": "."}]})");
    ASSERT_NE(prefab, nullptr);
    EXPECT_FALSE(prefab->GetComponent<Linker>()->awoken());
    ctx.scene();
    engine::GameObject& ball = ctx.engine().Instantiate(*prefab);
    EXPECT_TRUE(ball.GetComponent<Linker>()->awoken());
    EXPECT_EQ(ball.GetComponent<Linker>()->target.Get(), &ball);
    // Making a clone must not wake the template it came from.
    EXPECT_FALSE(prefab->GetComponent<Linker>()->awoken());
}
