/*
 * Checks a base component that looks up the message bus while it is being created, by finding an
 * active object named "Mediator" and taking the Mediator component from it. One test builds the
 * objects in code; the other loads small scenes from text in which some part of that chain is
 * absent, and reads the resulting error from the log.
 */
#include "framework/messaging/MediatorMonoBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/messaging/MessagingTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests access to the inherited reference.
struct BusUser : MediatorMonoBehaviour {
    Mediator* Bound() const { return mediator.Get(); }
};

class MediatorMonoBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override { Orvane::RegisterMessagingTypes(); }
    testing_support::TestContext ctx;
};

TEST_F(MediatorMonoBehaviourTest, BindsToTheBusOfTheObjectNamedMediator) {
    // The bus has to exist first, because the user binds as soon as its component is added.
    auto& bus = ctx.scene().CreateObject("Mediator").AddComponent<Mediator>();
    auto& user = ctx.scene().CreateObject("User").AddComponent<BusUser>();
    EXPECT_EQ(user.Bound(), &bus);
}

TEST_F(MediatorMonoBehaviourTest, CreationFailsWithoutTheBus) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // An inactive Mediator object counts as absent and gives the first message; an active one
    // without the component gives the second.
    const Case cases[] = {
        {R"({"objects": [{"name": "User", "components": [{"type": "BusUser"}]}]})",
         "Add Mediator object to scene before using MediatorMonoBehaviour"},
        {R"({"objects": [{"name": "Mediator", "active": false, "components": [{"type": "Mediator"}]},
                         {"name": "User", "components": [{"type": "BusUser"}]}]})",
         "Add Mediator object to scene before using MediatorMonoBehaviour"},
        {R"({"objects": [{"name": "Mediator"}, {"name": "User", "components": [{"type": "BusUser"}]}]})",
         "Add Mediator component to Mediator game object before using MediatorMonoBehaviour"},
    };
    // The scene text names its components by type, so BusUser must be registered before the first
    // load.
    engine::TypeRegistry::Instance().Register<BusUser>("BusUser");
    int i = 0;
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Scene& s = ctx.LoadText(c.scene, "Case" + std::to_string(i++));
        EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error)) << c.scene;
        // The error goes to the log and doesn't stop the load: the component is there, just
        // unbound.
        EXPECT_EQ(s.FindByPath("User")->GetComponent<BusUser>()->Bound(), nullptr);
        // Clears the scene so that its objects can't be found by the lookup in the next case.
        ctx.scenes().UnloadAll();
    }
}

} // namespace
