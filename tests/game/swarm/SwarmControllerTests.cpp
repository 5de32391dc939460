/*
 * Exercises the swarm controller through a freshly built headless world per case, so no state
 * carries over between them. The cases resize the swarm, despawn balls, destroy their objects
 * directly or queue debug keys, then read back the ball list, the centre, the span and the
 * messages posted. Destruction is deferred: a despawned ball leaves the list at once, while its
 * object lives until a step or an explicit flush. Hence checks on the list come straight after a
 * call, and checks on object lifetime follow a step.
 */
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenModule.h"
#include "framework/effects/EasyEffects.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/messaging/Mediator.h"
#include "game/flow/GameMessages.h"
#include "game/swarm/Ball.h"
#include "game/swarm/Constants.h"
#include "game/swarm/SwarmMovement.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using swarm_testing::SwarmWorld;

// Counts the messages posted while the world runs the given frames, so calling it advances the
// world. The callback captures a local by reference and has to be unsubscribed before the function
// returns.
int CountFails(SwarmWorld& w, int frames) {
    int fails = 0;
    auto& bus = *w.Find("Mediator").GetComponent<Mediator>();
    MediatorCallback<GameMessages::GameOverFail> count([&](GameMessages::GameOverFail&) { ++fails; });
    bus.Subscribe(count);
    w.Step(frames);
    bus.Unsubscribe(count);
    return fails;
}

// Compares balls by address, ignoring list order. Entries whose objects are gone all collapse into
// a single null element, so the set can be smaller than the ball count.
std::set<engine::Transform*> BallSet(SwarmController& s) {
    std::set<engine::Transform*> out;
    for (const auto& b : s.Balls()) out.insert(b.Get());
    return out;
}

TEST(SwarmController, StartsWithOneBallAtTheOriginOnTheGround) {
    SwarmWorld w;
    ASSERT_EQ(w.swarm().BallCount(), 1);
    engine::Transform& ball = *w.swarm().Balls()[0].Get();
    EXPECT_FLOAT_EQ(ball.position().x, 0);
    EXPECT_FLOAT_EQ(ball.position().y, Constants::BALL_RADIUS);
    EXPECT_FLOAT_EQ(ball.position().z, 0);
    EXPECT_EQ(ball.gameObject().layer(), w.engine().layers().NameToLayer("Ball"));
    EXPECT_EQ(ball.gameObject().GetComponent<IBall>()->Swarm(), &w.swarm());
    EXPECT_NE(ball.Find("Display"), nullptr);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), 0);
}

TEST(SwarmController, SetBallsAmountIsExactAndAtOnce) {
    SwarmWorld w;
    SwarmController& s = w.swarm();
    s.SetBallsAmount(30);
    EXPECT_EQ(s.BallCount(), 30);
    auto before = BallSet(s);
    s.SetBallsAmount(30);
    EXPECT_EQ(BallSet(s), before) << "the same count spawns and removes nothing";
    s.SetBallsAmount(12);
    EXPECT_EQ(s.BallCount(), 12);
    // Only membership of the earlier addresses is tested. No frame has run since they were
    // collected, so none can belong to a newly spawned ball.
    for (auto* t : BallSet(s)) EXPECT_TRUE(before.count(t)) << "shrinking only removes";
    // New balls spawn near the centre, half a unit up, and pop in from a tenth of their size.
    engine::Vector3 centre = s.GetAveragePosition();
    engine::Transform& fresh = s.SpawnBall();
    EXPECT_LE(glm::length(engine::Vector2(fresh.position().x - centre.x, fresh.position().z - centre.z)), 1.0001f);
    EXPECT_FLOAT_EQ(fresh.position().y, centre.y + 0.5f);
    EXPECT_FLOAT_EQ(fresh.localScale().x, 0.1f);
    w.Step(25);  // 0.5 s: the 0.4 s pop-in is over
    EXPECT_FLOAT_EQ(fresh.localScale().x, 1);
}

TEST(SwarmController, ShrinkingTakesTheBallsOneByOneDespawnsWouldTake) {
    // The draws of a shrink, replayed on a plain list: each picks among the entries left, and
    // one landing on an entry whose object is gone takes the first such entry instead.
    SwarmWorld w;
    SwarmController& s = w.swarm();
    s.SetBallsAmount(60);
    // Destroys three objects behind the swarm's back. After the step their references read null,
    // but the entries stay in the list, which is the state the shrink has to cope with.
    for (std::size_t gone : {4u, 5u, 31u}) engine::Destroy(s.Balls()[gone].Get()->gameObject());
    w.Step();
    std::vector<engine::Ref<engine::Transform>> expected = s.Balls();
    ASSERT_EQ(expected[5].Get(), nullptr);
    engine::Random::InitState(7);
    // 60 - 45 = 15 entries remain. The range narrows with each erase, from 60 on the first draw to
    // 16 on the last, so one draw too many or too few would shift the later picks.
    for (int i = 0; i < 45; ++i) {
        auto it = expected.begin() + engine::Random::Range(0, static_cast<int>(expected.size()));
        // If the draw lands on 31 while 4 is also gone, entry 4 is erased and 31 stays.
        if (!it->Get()) it = std::find_if(expected.begin(), expected.end(), [](const auto& r) { return !r.Get(); });
        expected.erase(it);
    }
    // Copied before the shrink, because the removed balls can no longer be reached through the
    // swarm's own list.
    std::vector<engine::Ref<engine::Transform>> all = s.Balls();
    // The same seed as the replay above, set again right before the shrink so that both consume
    // the same sequence.
    engine::Random::InitState(7);
    s.SetBallsAmount(15);
    ASSERT_EQ(s.BallCount(), 15);
    // Ids tell gone entries apart, where their pointers would all be null.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.Balls()[i].Id(), expected[i].Id()) << i;
    w.Step();
    // Exactly the balls that left the list are destroyed.
    int alive = 0;
    for (const auto& r : all) alive += r.Get() != nullptr;
    // The survivors are the 15 listed entries less those already gone: with one gone entry still
    // listed, 14 objects are alive.
    EXPECT_EQ(alive, 15 - static_cast<int>(std::count_if(expected.begin(), expected.end(), [](const auto& r) { return !r.Get(); })));
    for (const auto& r : s.Balls()) EXPECT_TRUE(!r.Get() || !r.Get()->gameObject().destroyRequested());
}

TEST(SwarmController, ANegativeCountChangesNothing) {
    SwarmWorld w;
    w.swarm().SetBallsAmount(4);
    EXPECT_THROW(w.swarm().SetBallsAmount(-1), engine::ArgumentOutOfRange);
    EXPECT_EQ(w.swarm().BallCount(), 4);
}

TEST(SwarmController, AnEmptySwarmPostsItsFailureEveryFrame) {
    SwarmWorld w;
    EXPECT_EQ(CountFails(w, 3), 0);
    w.swarm().SetBallsAmount(0);
    EXPECT_EQ(w.swarm().BallCount(), 0);
    // Five frames give five messages: the failure repeats while the swarm stays empty and is not
    // posted just once on emptying.
    EXPECT_EQ(CountFails(w, 5), 5);
}

TEST(SwarmController, TheCentreOfAnEmptySwarmIsThatOfItsLastFrame) {
    {
        SwarmWorld w;  // its first frame saw the first ball
        w.swarm().SetBallsAmount(0);
        EXPECT_EQ(w.swarm().GetAveragePosition(), engine::Vector3(0, Constants::BALL_RADIUS, 0));
    }
    SwarmWorld moved;
    moved.swarm().SetBallsAmount(2);
    moved.PlaceBallsAtX({2, 4});
    // The step lets a frame record the new centre, (2 + 4) / 2 = 3, before the swarm is emptied.
    moved.Step();
    engine::Vector3 last = moved.swarm().GetAveragePosition();
    EXPECT_FLOAT_EQ(last.x, 3);
    moved.swarm().SetBallsAmount(0);
    EXPECT_EQ(moved.swarm().GetAveragePosition(), last);
    moved.Step(3);
    EXPECT_EQ(moved.swarm().GetAveragePosition(), last);
}

TEST(SwarmController, SpanIsTheFarthestReachFromTheCentreLine) {
    struct Case {
        std::vector<float> xs;
        float span;
    } cases[] = {{{3, 3, 3}, 3}, {{-4, 0, 2}, 4}, {{0.5f}, 0.5f}, {{-7, -1}, 7}};
    for (const auto& c : cases) {
        SwarmWorld w;
        w.swarm().SetBallsAmount(static_cast<int>(c.xs.size()));
        w.PlaceBallsAtX(c.xs);
        // Read without a step in between, since a frame could move the balls off their given
        // places.
        EXPECT_FLOAT_EQ(w.swarm().GetSpan(), c.span);
    }
}

TEST(SwarmController, TheSurveyIsTheCentreAndReachOfTheLiveBalls) {
    // Bit for bit what the balls' own positions give: the camera and the movement steer by it.
    auto same = [](SwarmController& s, const char* what) {
        SCOPED_TRACE(what);
        engine::Vector3 sum(0);
        // Starting from 0 keeps the centre line inside the range: with all balls at positive x,
        // minX stays 0.
        float minX = 0, maxX = 0, span = 0;
        int live = 0;
        for (const auto& r : s.Balls())
            if (const engine::Transform* t = r.Get()) {
                sum += t->position();
                ++live;
                minX = std::min(minX, t->position().x);
                maxX = std::max(maxX, t->position().x);
                span = std::max(span, std::abs(t->position().x));
            }
        const SwarmSurvey survey = s.Survey();
        // Exact equality on floats, so the sum has to be added in list order and divided once by
        // the number of live balls.
        EXPECT_EQ(survey.centre, live ? sum / static_cast<float>(live) : s.lastAveragePosition);
        EXPECT_EQ(survey.centre, s.GetAveragePosition());
        EXPECT_EQ(survey.minX, minX);
        EXPECT_EQ(survey.maxX, maxX);
        EXPECT_EQ(survey.Span(), span);
        EXPECT_EQ(s.GetSpan(), span);
    };
    SwarmWorld w;
    w.swarm().SetBallsAmount(5);
    w.PlaceBallsAtX({-2.3f, 0.1f, 1.7f, 4.9f, -0.6f});
    same(w.swarm(), "five placed");
    w.Step(5);
    same(w.swarm(), "after a few frames of the pull");
    engine::Destroy(w.swarm().Balls()[1].Get()->gameObject());
    // Removes the object without running a frame, leaving four live balls to average over.
    w.engine().FlushDestroyed();
    same(w.swarm(), "an entry whose object someone else removed");
    w.swarm().SetBallsAmount(0);
    same(w.swarm(), "empty");
}

TEST(SwarmController, DebugKeysSetTheSizeAndTheLastKeyWins) {
    SwarmWorld w;
    w.input().Enqueue(engine::InputEvent::Key(engine::KeyCode::ALPHA3));
    w.Step();
    EXPECT_EQ(w.swarm().BallCount(), 20);
    // The 5 is queued ahead of the 2, so handling keys in order of arrival would end on the count
    // for 2.
    w.input().Enqueue(engine::InputEvent::Key(engine::KeyCode::ALPHA5));
    w.input().Enqueue(engine::InputEvent::Key(engine::KeyCode::ALPHA2));
    w.Step();
    EXPECT_EQ(w.swarm().BallCount(), 60) << "keys run in row order 1 to 8, the last one wins";
    w.Step();  // the count is published before the keys are read
    EXPECT_EQ(Orvane::Helpers::FPSDisplay::GetCustomValuesText().find("BallCount: 60") != std::string::npos, true);
}

TEST(SwarmController, DespawningAStrangerDestroysItAndLeavesTheListAlone) {
    SwarmWorld w;
    w.swarm().SetBallsAmount(3);
    engine::GameObject& stranger = w.scene().CreateObject("Stranger");
    engine::Ref<engine::GameObject> ref(&stranger);
    // A null argument makes the swarm pick an entry itself, whereas a pointer it doesn't list must
    // remove none.
    w.swarm().DespawnBall(&stranger.transform());
    EXPECT_EQ(w.swarm().BallCount(), 3);
    w.Step();
    EXPECT_FALSE(ref);
}

TEST(SwarmController, ADespawnedBallIsGoneAtTheEndOfTheFrame) {
    SwarmWorld w;
    w.swarm().SetBallsAmount(3);
    // A tracked reference can be tested after the object is destroyed, which a raw pointer would
    // not allow.
    engine::Ref<engine::Transform> first = w.swarm().Balls()[0];
    w.swarm().DespawnBall(first.Get());
    EXPECT_EQ(w.swarm().BallCount(), 2);
    EXPECT_TRUE(first) << "removed at the end of the frame";
    w.Step();
    EXPECT_FALSE(first);
    auto& effects = *w.Find("GameEasyEffects").GetComponent<Orvane::EasyEffects>();
    EXPECT_TRUE(effects.RunningInstances().empty()) << "a despawn shows no burst";
}

TEST(SwarmController, DespawningABallAlreadyOnItsWayOutTakesNoOtherBall) {
    // A shrinking gate and a destroyer meeting the same balls in one frame: the shrink queues the
    // destruction of the balls it takes, then the destroyer destroys those same balls again.
    SwarmWorld w;
    SwarmController& s = w.swarm();
    s.SetBallsAmount(10);
    w.Step();
    // Copied before the shrink so the loop below can still reach the four balls it drops. No step
    // may come before that loop, as their objects must still exist to be touched.
    const std::vector<engine::Ref<engine::Transform>> all = s.Balls();
    s.SetBallsAmount(6);
    const std::vector<engine::Ref<engine::Transform>> kept = s.Balls();
    int queued = 0;
    for (const auto& b : all)
        if (b->gameObject().destroyRequested()) {
            ++queued;
            b->gameObject().GetComponent<IBall>()->Destroy();  // the destroyer's touch
            s.DespawnBall(b.Get());                            // and a plain despawn on top
        }
    ASSERT_EQ(queued, 4);
    ASSERT_EQ(s.BallCount(), 6);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(s.Balls()[i].Id(), kept[i].Id()) << i;

    // A listed ball whose object someone else queued for destruction: its entry goes, no other.
    engine::Transform& victim = *s.Balls()[2].Get();
    // Saved now because the victim is destroyed by the step below and can't be asked for its id
    // afterwards.
    const engine::ObjectId victimId = victim.Id();
    engine::Destroy(victim.gameObject());
    s.DespawnBall(&victim);
    EXPECT_EQ(s.BallCount(), 5);
    w.Step();
    for (const auto& b : s.Balls()) {
        EXPECT_NE(b.Id(), victimId);
        EXPECT_TRUE(b.Get()) << "every ball still listed lives on";
    }
}

} // namespace
