/*
 * Drives balls of a test swarm into trigger volumes and checks how often the triggers fire and
 * what they do to the ball or the swarm. A test writes its volumes as JSON text, hands them to a
 * SwarmWorld, grows the swarm where it needs several balls and enters them one at a time, because
 * ids and limits depend on the order of entry. Results are read from the trigger's count, the ids
 * collected through OnActivate, the ball count, the jump state or a message on the mediator. A
 * fresh world per test starts the counts at 0.
 */
#include "framework/messaging/Mediator.h"
#include "game/flow/GameMessages.h"
#include "game/swarm/Ball.h"
#include "game/swarm/BaseBallTrigger.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/TrampolineTrigger.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <vector>

namespace {

using swarm_testing::SwarmWorld;

// A trigger volume named `name` of type `type` ahead of the swarm; `fields` are extra JSON members.
std::string Volume(const std::string& name, const std::string& type, const std::string& fields = "",
                   float x = 0, const std::string& more = "") {
    // `fields` goes inside the trigger component and gets its comma here, while `more` follows the
    // component's closing brace and must bring its own leading comma.
    return R"({"name": ")" + name + R"(", "layer": "Trigger", "position": [)" + std::to_string(x) +
           R"(, 1, 20], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 20, 1]},
        {"type": ")" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}" + more + "]}";
}

// Appends the ids `trigger` announces to `ids` (which outlives no world: it is only read before).
void Record(BaseBallTrigger& trigger, std::vector<int>& ids) {
    trigger.OnActivate += [&ids](int id) { ids.push_back(id); };
}

TEST(BaseBallTrigger, AnnouncesIdsFromZeroUpToItsLimit) {
    SwarmWorld w(Volume("T", "BaseBallTrigger", R"("maxActivations": 3)"));
    w.swarm().SetBallsAmount(5);
    w.Step();
    auto& trigger = *w.Find("T").GetComponent<BaseBallTrigger>();
    std::vector<int> ids;
    Record(trigger, ids);
    // Five balls meet a limit of 3: the first three get ids 0, 1 and 2, and the last two leave
    // both the list and the count as they are.
    for (std::size_t i = 0; i < 5; ++i) w.Enter(w.Ball(i), "T");
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(trigger.Activations(), 3);
}

// Only the layer counts: an object that is a ball in all but its layer passes unseen.
TEST(BaseBallTrigger, IgnoresCollidersOffTheBallLayer) {
    SwarmWorld w(Volume("Killer", "DestroyBallTrigger") + R"(,
      {"name": "Ball", "layer": "Default", "position": [0, 1, -10], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Ball"}]})");
    // A Ref goes empty once its object is destroyed, so the check after the step can tell a
    // surviving impostor from a deleted one, where a raw pointer would dangle.
    engine::Ref<Ball> impostor(w.Find("Ball").GetComponent<Ball>());
    w.Enter(impostor->transform(), "Killer");
    w.Step();
    ASSERT_TRUE(impostor.Get());
    EXPECT_FALSE(impostor->Destroyed());
    EXPECT_EQ(w.Find("Killer").GetComponent<BaseBallTrigger>()->Activations(), 0);
}

TEST(BaseBallTrigger, NoKindFiresWithMaxActivationsZero) {
    for (const char* type : {"DestroyBallTrigger", "TrampolineTrigger", "FinishTrigger", "MathBallTrigger"}) {
        SCOPED_TRACE(type);
        std::string fields = R"("maxActivations": 0)";
        // The gate needs an operation with a visible result: if it fired, the single ball would
        // become 1 + 5 = 6.
        if (std::string(type) == "MathBallTrigger") fields += R"(, "operation": "ADD", "operationValue": 5)";
        SwarmWorld w(Volume("T", type, fields));
        int finishes = 0;
        w.Find("Mediator").GetComponent<Mediator>()->Subscribe<GameMessages::FinishReached>(
            [&](GameMessages::FinishReached&) { ++finishes; });
        engine::Transform& ball = w.Ball(0);
        w.Enter(ball, "T");
        w.Enter(ball, "T");  // already inside: no second enter; still nothing
        // One count covers two kinds: a firing destroyer would leave 0 balls and a firing gate 6.
        EXPECT_EQ(w.swarm().BallCount(), 1);
        EXPECT_FALSE(ball.gameObject().GetComponent<Ball>()->Flying());
        EXPECT_EQ(finishes, 0);
        EXPECT_EQ(w.Find("T").GetComponent<BaseBallTrigger>()->Activations(), 0);
    }
}

TEST(MutuallyExclusiveTrigger, UsingOneGateOfAPairSwitchesTheOtherOff) {
    // Left open after the quote, so that each use completes it with the other trigger's name and
    // the closing brace.
    const std::string exclusive = R"(, {"type": "MutuallyExclusiveTrigger", "otherTrigger": ")";
    // The volumes are 6 wide and their centres 10 apart, so a ball entering one does not touch its
    // neighbour.
    SwarmWorld w(Volume("Left", "MathBallTrigger", R"("operation": "ADD", "operationValue": 10)", -5,
                        exclusive + R"(Right"})") +
                 ",\n" +
                 Volume("Right", "MathBallTrigger", R"("operation": "MULTIPLY", "operationValue": 3)", 5,
                        exclusive + R"(Left"})") +
                 ",\n" +
                 // One way only: OneWay gives way to Other, not the reverse.
                 Volume("Other", "BaseBallTrigger", R"("maxActivations": 5)", 15) + ",\n" +
                 Volume("OneWay", "BaseBallTrigger", R"("maxActivations": 5)", 25,
                        exclusive + R"(Other"})"));
    w.swarm().SetBallsAmount(2);
    w.Step();
    w.Enter(w.Ball(0), "Left");
    // 2 + 10 = 12. If Right still worked, the next entry would multiply this to 36.
    EXPECT_EQ(w.swarm().BallCount(), 12);
    w.Enter(w.Ball(1), "Right");
    EXPECT_EQ(w.swarm().BallCount(), 12) << "the other gate of the pair ignores every ball";
    EXPECT_FALSE(w.Find("Right").GetComponent<BaseBallTrigger>()->CanBeActivated());

    auto& other = *w.Find("Other").GetComponent<BaseBallTrigger>();
    auto& oneWay = *w.Find("OneWay").GetComponent<BaseBallTrigger>();
    // OneWay fires first, which must leave Other usable. Other's activation then switches OneWay
    // off, so the third entry is ignored and OneWay stays at 1. Both limits are 5, so the limit
    // cannot be what stops it. Balls 2 to 4 exist only because Left added ten.
    w.Enter(w.Ball(2), "OneWay");
    w.Enter(w.Ball(3), "Other");
    w.Enter(w.Ball(4), "OneWay");
    EXPECT_EQ(oneWay.Activations(), 1);
    EXPECT_FALSE(oneWay.CanBeActivated());
    EXPECT_EQ(other.Activations(), 1);
    EXPECT_TRUE(other.CanBeActivated());
}

// A failing activation does not count; the next ball is the first, and lifts the limit.
TEST(DestroyBallTrigger, DestroysEveryBallOnceTheFirstHasGone) {
    SwarmWorld w(Volume("Killer", "DestroyBallTrigger") + R"(,
      {"name": "Stray", "layer": "Ball", "position": [0, 1, -10], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5}]})");
    auto& killer = *w.Find("Killer").GetComponent<BaseBallTrigger>();
    std::vector<int> ids;
    Record(killer, ids);
    // Stray has the right layer but no Ball component, so it passes the layer check and fails
    // inside the activation.
    w.Enter(w.Find("Stray").transform(), "Killer");
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), 1) << "a Ball-layer object that is no ball is a data error";
    EXPECT_EQ(killer.Activations(), 0);

    w.swarm().SetBallsAmount(3);
    w.Step();
    // A copy of the list, because destroyed balls leave the swarm while the loop is still running.
    std::vector<engine::Ref<engine::Transform>> balls = w.swarm().Balls();
    for (auto& b : balls) w.Enter(*b.Get(), "Killer");
    EXPECT_EQ(w.swarm().BallCount(), 0);
    // The ids begin at 0, which shows that the failed activation used none up.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(killer.MaxActivations(), std::numeric_limits<int>::max());
}

TEST(TrampolineTrigger, EveryBallJumpsAndAFlyingOneStartsAgain) {
    SwarmWorld w(Volume("Pad", "TrampolineTrigger", R"("jumpHeight": 4, "jumpSpeed": 0.5)"));
    w.swarm().SetBallsAmount(3);
    w.Step();
    for (std::size_t i = 0; i < 3; ++i) {
        w.Enter(w.Ball(i), "Pad");
        EXPECT_TRUE(w.Ball(i).gameObject().GetComponent<Ball>()->Flying()) << i;
    }
    auto& pad = *w.Find("Pad").GetComponent<TrampolineTrigger>();
    // No limit is given in the scene, so this is the trampoline's own default, large enough for a
    // whole swarm to bounce.
    EXPECT_EQ(pad.MaxActivations(), 999999);

    auto& first = *w.Ball(0).gameObject().GetComponent<Ball>();
    EXPECT_FLOAT_EQ(first.jumpHeight, 4);
    EXPECT_FLOAT_EQ(first.jumpSpeed, 0.5f);
    // At speed 0.5, twenty steps of 0.02 s add about 0.2 to the progress, on top of what the
    // entries above used.
    w.Step(20);
    EXPECT_GT(first.jumpProgress, 0.2f);
    // Puts the ball back at z = 0, outside the pad at z = 20, but keeps its height so that it is
    // still in flight. The step lets the physics see it leave; without that the next entry would
    // not count as a new one.
    first.transform().SetPosition({0, first.transform().position().y, 0});
    w.Step();
    w.Enter(first.transform(), "Pad");
    // One step is worth about 0.01 here, so a value under 0.02 can only come from a restarted arc.
    EXPECT_LT(first.jumpProgress, 0.02f) << "the arc starts again";
    EXPECT_TRUE(first.Flying());
}

TEST(FinishTrigger, PostsFinishReachedForTheFirstBallOnly) {
    SwarmWorld w(Volume("Finish", "FinishTrigger"));
    int finishes = 0;
    w.Find("Mediator").GetComponent<Mediator>()->Subscribe<GameMessages::FinishReached>(
        [&](GameMessages::FinishReached&) { ++finishes; });
    w.swarm().SetBallsAmount(3);
    w.Step();
    // The scene sets no limit, so the trigger's default of one activation is what holds back the
    // second and third ball.
    for (std::size_t i = 0; i < 3; ++i) w.Enter(w.Ball(i), "Finish");
    EXPECT_EQ(finishes, 1);
}

} // namespace
