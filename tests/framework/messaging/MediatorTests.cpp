/*
 * Checks the message bus, which keeps a list of callbacks for each message type and calls them in
 * order when a message of that type is posted. A test usually subscribes Listener components,
 * posts, and compares the shared journal, which shows who was called and in what order. The later
 * tests cover changes to the lists during a delivery, handlers that throw, subscribers and buses
 * that are destroyed, and the static Post that finds a bus by its object's name.
 */
#include "framework/messaging/Mediator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/messaging/Message_FadeMaskTo.h"
#include "framework/messaging/MessagingTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Message types of other layers, declared here as those layers will declare them.
namespace GameMessages {
class GameOverFail : public Message {};
class FinishReached : public Message {};
} // namespace GameMessages
namespace Publisher::Pellix::Messages {
// Shares its short name with the class in the next namespace but is a separate type with other
// fields, which makes the pair a check that the bus goes by type and not by name.
class LevelStart : public Message {
public:
    std::string levelId;
};
} // namespace Publisher::Pellix::Messages
namespace Publisher::Vantor::Messages {
class LevelStart : public Message {
public:
    int level = 0;
};
} // namespace Publisher::Vantor::Messages

namespace {

using GameMessages::FinishReached;
using GameMessages::GameOverFail;
using Orvane::GUI::Message_FadeMaskTo;

// A subscriber that writes "<name>:<message>" into a shared journal.
struct Listener : engine::Component {
    std::string name;
    // Points at the fixture's journal. MakeListener sets it before the listener is handed out, as
    // the handlers write through it.
    std::vector<std::string>* journal = nullptr;
    void OnFail(GameOverFail&) { journal->push_back(name + ":fail"); }
    // Has the same signature as OnFail, so the two bindings differ in nothing but the method.
    void OnFailToo(GameOverFail&) { journal->push_back(name + ":fail too"); }
    void OnFinish(FinishReached&) { journal->push_back(name + ":finish"); }
    // The value is written by std::to_string with six decimals, so 1 appears as "1.000000".
    void OnFade(Message_FadeMaskTo& m) { journal->push_back(name + ":fade " + std::to_string(m.targetValue)); }
    void OnMessage(Message&) { journal->push_back(name + ":message"); }
};

class MediatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Orvane::RegisterMessagingTypes();
        busObject = &ctx.scene().CreateObject("Mediator");
        bus = &busObject->AddComponent<Mediator>();
    }
    // Each listener gets its own object, so that a test can destroy one without touching the
    // others.
    Listener& MakeListener(const std::string& name) {
        auto& l = ctx.scene().CreateObject(name).AddComponent<Listener>();
        l.name = name;
        l.journal = &journal;
        return l;
    }
    // Builds a new binding on each call. The tests use that to show that callbacks are compared by
    // object and method, not by identity.
    static MediatorCallback<GameOverFail> Fail(Listener& l) { return {l, &Listener::OnFail}; }

    testing_support::TestContext ctx;
    engine::GameObject* busObject = nullptr;
    Mediator* bus = nullptr;
    // Shared by the listeners and the lambdas, so its order is the order of the calls across them.
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(MediatorTest, PostWithoutSubscribersIsDroppedSilently) {
    engine::LogCapture log;
    GameOverFail fail;
    // Without subscribers a post is normal: no warning, no error, and no entry left in the table.
    bus->Post(fail);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(bus->HasSubscribers<GameOverFail>());

    // Not kept for a later subscriber either.
    Listener& a = MakeListener("a");
    bus->Subscribe(Fail(a));
    EXPECT_TRUE(journal.empty());
}

TEST_F(MediatorTest, CallbacksRunInSubscriptionOrderAndHandlersGetThePostedObject) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    // b is subscribed before a, against the order of creation, so the journal can't match by
    // chance.
    bus->Subscribe(Fail(b));
    bus->Subscribe(Fail(a));
    Message_FadeMaskTo* seen = nullptr;
    // Keeps the address of the message, which must be the poster's own object and not a copy;
    // handlers can thus write results back into it.
    bus->Subscribe<Message_FadeMaskTo>([&](Message_FadeMaskTo& m) { seen = &m; });

    bus->Post(GameOverFail{});
    Message_FadeMaskTo fade;
    bus->Post(fade);
    EXPECT_EQ(journal, (Journal{"b:fail", "a:fail"}));
    EXPECT_EQ(seen, &fade);
}

TEST_F(MediatorTest, DoubleSubscriptionAndUnsubscribingTheLastOccurrence) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    bus->Subscribe(Fail(a));
    bus->Subscribe(Fail(b));
    // The list is now a, b, a. The same binding may stand in it twice and is then called twice.
    bus->Subscribe(Fail(a));
    bus->Post(GameOverFail{});
    EXPECT_EQ(journal, (Journal{"a:fail", "b:fail", "a:fail"}));

    // A fresh binding of the same method on the same object is equal; the last one goes.
    journal.clear();
    // Removes one entry, searching from the end: a, b, a becomes a, b. Removing the first match
    // would have left b, a.
    bus->Unsubscribe(Fail(a));
    bus->Post(GameOverFail{});
    EXPECT_EQ(journal, (Journal{"a:fail", "b:fail"}));

    // Nothing equal: nothing changes (another object, another method, another type).
    journal.clear();
    Listener& c = MakeListener("c");
    bus->Unsubscribe(Fail(c));
    // The same object with another method is a different callback, so OnFail stays subscribed.
    bus->Unsubscribe<GameOverFail>({a, &Listener::OnFailToo});
    bus->Unsubscribe(MediatorCallback<FinishReached>(a, &Listener::OnFinish));
    bus->Post(GameOverFail{});
    EXPECT_EQ(journal, (Journal{"a:fail", "b:fail"}));
}

TEST_F(MediatorTest, UnsubscribingTheLastCallbackRemovesTheEntry) {
    Listener& a = MakeListener("a");
    bus->Subscribe(Fail(a));
    EXPECT_TRUE(bus->HasSubscribers<GameOverFail>());
    // When the last callback goes, the entry for the type goes with it, so HasSubscribers answers
    // as if nobody had ever subscribed.
    bus->Unsubscribe(Fail(a));
    EXPECT_FALSE(bus->HasSubscribers<GameOverFail>());
    bus->Post(GameOverFail{});
    EXPECT_TRUE(journal.empty());
}

// Function objects can't be compared by content, so equality follows the MediatorCallback they
// were created in: copies of it are equal, a second one with the same body is not.
TEST_F(MediatorTest, FunctionObjectsEqualOnlyTheirOwnCopies) {
    MediatorCallback<GameOverFail> first = [this](GameOverFail&) { journal.push_back("first"); };
    MediatorCallback<GameOverFail> twin = [this](GameOverFail&) { journal.push_back("first"); };
    bus->Subscribe(first);
    bus->Unsubscribe(twin);
    bus->Post(GameOverFail{});
    EXPECT_EQ(journal, (Journal{"first"}));
    // To unsubscribe a lambda, the caller has to keep the callback or a copy of it; writing the
    // lambda again would match nothing.
    MediatorCallback<GameOverFail> copy = first;
    bus->Unsubscribe(copy);
    EXPECT_FALSE(bus->HasSubscribers<GameOverFail>());
}

// A delivery runs over the list as it was when the post began. Handlers may therefore subscribe
// and unsubscribe freely, and the change shows from the next post on.
TEST_F(MediatorTest, ADeliveryKeepsTheListItStartedWith) {
    Listener& b = MakeListener("b");
    Listener& d = MakeListener("d");
    bus->Subscribe<GameOverFail>([&](GameOverFail&) {
        journal.push_back("a:fail");
        // b is removed while its own call is still to come, so this delivery reaches it all the
        // same.
        bus->Unsubscribe(Fail(b));
        bus->Subscribe(Fail(d));
    });
    bus->Subscribe(Fail(b));
    bus->Subscribe<GameOverFail>([&](GameOverFail&) { journal.push_back("c:fail"); });

    bus->Post(GameOverFail{});
    // b is still called and d is not yet; the stored list is already a, c, d.
    EXPECT_EQ(journal, (Journal{"a:fail", "b:fail", "c:fail"}));
    journal.clear();
    bus->Post(GameOverFail{});
    // d was added during the first delivery; the second one adds it again for the third.
    EXPECT_EQ(journal, (Journal{"a:fail", "c:fail", "d:fail"}));
}

// Posting isn't queued: a post made inside a handler runs to its end there, and the outer delivery
// then goes on.
TEST_F(MediatorTest, ANestedPostCompletesBeforeTheNextHandler) {
    Listener& x = MakeListener("x");
    Listener& y = MakeListener("y");
    bus->Subscribe<GameOverFail>([&](GameOverFail&) {
        journal.push_back("first:fail");
        bus->Post(FinishReached{});
    });
    bus->Subscribe(Fail(x));
    bus->Subscribe(MediatorCallback<FinishReached>(x, &Listener::OnFinish));
    bus->Subscribe(MediatorCallback<FinishReached>(y, &Listener::OnFinish));

    bus->Post(GameOverFail{});
    // Both finish handlers stand between the first handler and x:fail, which shows that the nested
    // delivery interrupted the outer one.
    EXPECT_EQ(journal, (Journal{"first:fail", "x:finish", "y:finish", "x:fail"}));
}

TEST_F(MediatorTest, DeliveryGoesToExactlyTheTypeNamedAtThePost) {
    Listener& fades = MakeListener("fades");
    Listener& messages = MakeListener("messages");
    bus->Subscribe(MediatorCallback<Message_FadeMaskTo>(fades, &Listener::OnFade));
    // A subscription to the base class doesn't catch derived messages; it receives what is posted
    // as Message.
    bus->Subscribe(MediatorCallback<Message>(messages, &Listener::OnMessage));

    Message_FadeMaskTo fade;
    fade.targetValue = 1;
    bus->Post(fade);
    EXPECT_EQ(journal, (Journal{"fades:fade 1.000000"}));

    // The type named at the call decides, not the object's run-time class.
    journal.clear();
    // The same object is now posted through its base type, so the lookup uses Message and the fade
    // subscriber isn't called.
    bus->Post<Message>(fade);
    EXPECT_EQ(journal, (Journal{"messages:message"}));
}

// The table is keyed by typeid, which ignores const: a const message type would read the plain
// type's list as a list of another type. The bus refuses such types where they are named.
template <class M> concept Postable = requires(Mediator& bus, M& m) { bus.Post(m); };
// Covers the static Post in the same way, with the default bus name passed along.
template <class M> concept PostableByName = requires(M& m) { Mediator::Post(m, Mediator::DEFAULT_NAME); };
// Holds just when both Subscribe and Unsubscribe accept the type, so its negation below says that
// at least one of the two refuses it.
template <class M> concept Subscribable = requires(Mediator& bus, MediatorCallback<M> c) {
    bus.Subscribe<M>(c);
    bus.Unsubscribe<M>(c);
};

TEST_F(MediatorTest, ConstMessageTypesAreRefusedAtCompileTime) {
    // The plain type is checked first. Without that, a concept that failed for an unrelated reason
    // would make the refusals below pass as well.
    static_assert(Postable<GameOverFail> && PostableByName<GameOverFail> && Subscribable<GameOverFail>);
    static_assert(!Postable<const GameOverFail> && !PostableByName<const GameOverFail>);
    static_assert(!Subscribable<const GameOverFail> && !Subscribable<volatile GameOverFail>);
}

// Subscribes to one of the two types and posts both; the post of the other type must not arrive.
TEST_F(MediatorTest, TheTwoLevelStartTypesAreDistinct) {
    std::vector<std::string> got;
    bus->Subscribe<Publisher::Pellix::Messages::LevelStart>(
        [&](Publisher::Pellix::Messages::LevelStart& m) { got.push_back("pellix " + m.levelId); });
    Publisher::Vantor::Messages::LevelStart vantor;
    vantor.level = 3;
    bus->Post(vantor);
    EXPECT_TRUE(got.empty());
    Publisher::Pellix::Messages::LevelStart pellix;
    pellix.levelId = "Level3";
    bus->Post(pellix);
    EXPECT_EQ(got, (Journal{"pellix Level3"}));
}

// The bus doesn't catch what a handler throws: the exception leaves Post, and handlers later in
// the list aren't called for this message.
TEST_F(MediatorTest, AFailingHandlerEndsTheDeliveryAndReachesThePoster) {
    Listener& after = MakeListener("after");
    bus->Subscribe<GameOverFail>([](GameOverFail&) { throw std::runtime_error("handler broke"); });
    bus->Subscribe(Fail(after));
    EXPECT_THROW(bus->Post(GameOverFail{}), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MediatorTest, NoCallbackIsAnArgumentNullAndChangesNothing) {
    Listener& a = MakeListener("a");
    bus->Subscribe(Fail(a));
    // Goes through both operations with an empty callback, once default-constructed and once made
    // from nullptr; each must name the parameter "callback".
    for (bool subscribe : {true, false}) {
        try {
            if (subscribe) bus->Subscribe(MediatorCallback<GameOverFail>());
            else bus->Unsubscribe<GameOverFail>(nullptr);
            ADD_FAILURE() << "no ArgumentNull";
        } catch (const engine::ArgumentNull& e) {
            EXPECT_EQ(e.ParamName(), "callback");
        }
    }
    EXPECT_FALSE(bus->HasSubscribers<FinishReached>());
    // The earlier subscription has to survive both refused calls.
    bus->Post(GameOverFail{});
    EXPECT_EQ(journal, (Journal{"a:fail"}));
}

TEST_F(MediatorTest, ADestroyedSubscriberIsNoLongerCalled) {
    Listener& gone = MakeListener("gone");
    Listener& stays = MakeListener("stays");
    bus->Subscribe(Fail(gone));
    bus->Subscribe(Fail(stays));
    // Destroy takes effect at the end of the frame, so a Step is needed before the listener is
    // really gone. It never unsubscribed; the bus has to pass over it by itself.
    engine::Destroy(gone.gameObject());
    ctx.Step();
    bus->Post(GameOverFail{});
    EXPECT_EQ(journal, (Journal{"stays:fail"}));
}

// Tears down after the bus (a child's OnDestroy runs after its parent's) and uses it.
struct TeardownUser : engine::Component {
    Mediator* bus = nullptr;  // the test keeps the bus alive until this runs
    bool* reached = nullptr;
    // Runs when the bus is already disposed. An empty callback, refused with an exception on a
    // live bus, is ignored here, so teardown code may call the bus without checking its state
    // first.
    void OnDestroy() override {
        EXPECT_TRUE(bus->IsDisposed());
        bus->Subscribe(MediatorCallback<GameOverFail>());
        bus->Unsubscribe(MediatorCallback<GameOverFail>());
        bus->Subscribe<GameOverFail>([this](GameOverFail&) { ADD_FAILURE() << "delivered after disposal"; });
        bus->Post(GameOverFail{});
        EXPECT_FALSE(bus->HasSubscribers<GameOverFail>());
        *reached = true;
    }
};

// Follows one bus through its destruction: still working after Destroy, inert during teardown, and
// no longer found once the frame is over.
TEST_F(MediatorTest, AfterDestructionEveryOperationDoesNothing) {
    Listener& a = MakeListener("a");
    bus->Subscribe(Fail(a));
    bool reached = false;
    // Being a child of the bus object, the user is destroyed in the same frame but after the bus,
    // which is the order TeardownUser needs.
    auto& user = ctx.scene().CreateObject("User", &busObject->transform()).AddComponent<TeardownUser>();
    user.bus = bus;
    user.reached = &reached;
    // The reference is set while the bus lives and tests false after its destruction, even though
    // it still refers to the bus.
    engine::Ref<Mediator> kept(bus);

    engine::Destroy(*busObject);
    // This post is delivered and makes the single journal entry checked at the end; the posts
    // after the Step add nothing.
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "Mediator"), bus) << "still there until the end of the frame";
    ctx.Step();
    // Guards against a silent pass: the checks in TeardownUser count for nothing unless its
    // OnDestroy has run.
    EXPECT_TRUE(reached);
    EXPECT_FALSE(kept);
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "Mediator"), nullptr);
    EXPECT_EQ(journal, (Journal{"a:fail"}));
}

// The static form looks the bus up on each call and returns the one it used, or null when there is
// none. A failed lookup throws nothing, so the return value is the one sign that the message
// wasn't delivered.
TEST_F(MediatorTest, StaticPostFindsTheBusByItsObjectsName) {
    Listener& a = MakeListener("a");
    bus->Subscribe(Fail(a));
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "Mediator"), bus);
    EXPECT_EQ(journal, (Journal{"a:fail"}));

    journal.clear();
    ctx.scene().CreateObject("Plain");
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "Nowhere"), nullptr);
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "mediator"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "Plain"), nullptr) << "an object without a bus";
    // The bus component is still on the object, but the lookup passes over inactive objects, so
    // the message is dropped.
    busObject->SetActive(false);
    EXPECT_EQ(Mediator::Post(GameOverFail{}, "Mediator"), nullptr) << "an inactive object";
    EXPECT_TRUE(journal.empty());
}

} // namespace
