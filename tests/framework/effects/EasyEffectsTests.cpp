/*
 * Checks a component that plays named particle effects from pools: a spawn takes an idle clone or
 * makes one, and a walk over the running effects returns those with nothing left alive. The
 * fixture registers three templates, and Make loads a scene whose definitions map names to them,
 * then steps one frame so that the pools exist before a test spawns. Time moves only by explicit
 * steps, so effects end at predictable moments. The tests cover reuse order, looping effects,
 * random placement and the failures of set-up and lookup.
 */
#include "framework/effects/EasyEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/RenderTypes.h"
#include "framework/effects/EffectsTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogLevel;
using engine::Vector3;
using Orvane::EasyEffects;

// Seconds per step; short against the burst's 0.2 s lifetime, so an effect is still alive one
// frame after its spawn.
constexpr float FRAME = 0.02f;

// A burst of five particles living 0.2 s; the looping fountain never ends.
constexpr const char* BURST = R"({"name": "Burst", "components": [{"type": "ParticleSystem",
    "main": {"looping": false, "duration": 0.1, "startLifetime": 0.2},
    "emission": {"rateOverTime": 0, "bursts": [{"count": 5}]}}]})";
constexpr const char* FOUNTAIN = R"({"name": "Fountain", "components": [{"type": "ParticleSystem"}]})";
// Has no particle system, for the definition that must fail.
constexpr const char* EMPTY = R"({"name": "Nothing"})";

class EasyEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        Orvane::RegisterEffectsTypes();
        auto& templates = ctx.engine().templates();
        // The first argument is the key that a definition's particleSystem field refers to; the
        // name in the definition is the one that Spawn takes.
        templates.AddFromText("burst", BURST);
        templates.AddFromText("fountain", FOUNTAIN);
        templates.AddFromText("nothing", EMPTY);
    }

    // A scene with the effects object holding these definitions, after its first frame.
    EasyEffects& Make(const std::string& definitions) {
        engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "GameEasyEffects", "components": [
            {"type": "EasyEffects", "definitions": )" + definitions + "}]}]}");
        // The definitions are read in this frame, so their warnings and errors are already in the
        // log when Make returns.
        ctx.Step(1, FRAME);
        return *s.FindByPath("GameEasyEffects")->GetComponent<EasyEffects>();
    }
    // The second definition loops, so this set-up alone logs one warning.
    EasyEffects& MakeStandard() {
        return Make(R"([{"particleSystem": "burst", "name": "pop"}, {"particleSystem": "fountain", "name": "loop"}])");
    }
    // Rounds to whole steps, since a float quotient can land just below the intended count and a
    // plain cast would lose a step: 5.1 s gives 255 steps.
    void Run(float seconds) { ctx.Step(int(std::lround(seconds / FRAME)), FRAME); }

    testing_support::TestContext ctx;
    engine::LogCapture log;
};

TEST_F(EasyEffectsTest, FinishedEffectsGoBackAndTheLastReturnedIsReusedFirst) {
    EasyEffects& fx = MakeStandard();
    engine::GameObject& a = fx.Spawn("pop", {1, 0, 0}).gameObject();
    engine::GameObject& b = fx.Spawn("pop", {2, 0, 0}).gameObject();
    EXPECT_NE(&a, &b) << "an empty pool makes a clone per spawn";
    EXPECT_EQ(a.transform().parent(), &fx.transform());
    EXPECT_EQ(a.transform().position(), Vector3(1, 0, 0));
    ctx.Step(1, FRAME);
    EXPECT_EQ(fx.RunningInstances().size(), 2u) << "alive right after they start";

    // The last particle dies by about 0.3 s at the latest, 0.1 s of duration plus 0.2 s of life,
    // so 25 steps leave a margin.
    Run(0.5f);
    EXPECT_TRUE(fx.RunningInstances().empty());
    EXPECT_EQ(fx.IdleCount("pop"), 2);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    engine::ParticleSystem& again = fx.Spawn("pop", {0, 5, 0});
    EXPECT_EQ(&again.gameObject(), &b) << "returned last, in list order";
    EXPECT_TRUE(b.activeSelf());
    EXPECT_TRUE(again.isPlaying());
    EXPECT_EQ(fx.IdleCount("pop"), 1);
}

TEST_F(EasyEffectsTest, StoppedEffectsReturnOnceNothingIsLeftAlive) {
    EasyEffects& fx = MakeStandard();
    engine::ParticleSystem& cleared = fx.Spawn("loop", {0, 0, 0});
    engine::ParticleSystem& stopped = fx.Spawn("loop", {0, 0, 0});
    Run(0.5f);
    // Without living particles the two ways of stopping would look the same and the checks below
    // would prove nothing.
    ASSERT_GT(stopped.particleCount(), 0);
    cleared.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    stopped.Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    ctx.Step(1, FRAME);
    EXPECT_EQ(fx.IdleCount("loop"), 1) << "the cleared one returns at the next walk";
    EXPECT_EQ(fx.RunningInstances().size(), 1u);
    Run(5.1f);  // the default lifetime is 5 s
    EXPECT_EQ(fx.IdleCount("loop"), 2) << "the other once its last particle has died";
}

TEST_F(EasyEffectsTest, ALoopingDefinitionWarnsOnceAndNeverReturns) {
    EasyEffects& fx = MakeStandard();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Particle system loop is looping, it will never return to EasyEffects pool", LogLevel::Warning));
    engine::GameObject& first = fx.Spawn("loop", {0, 0, 0}).gameObject();
    Run(1);
    // The first effect is still running, so its object cannot be handed out again and a second
    // clone is made.
    EXPECT_NE(&fx.Spawn("loop", {0, 0, 0}).gameObject(), &first);
    Run(10);
    EXPECT_EQ(fx.IdleCount("loop"), 0);
    EXPECT_EQ(fx.RunningInstances().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(EasyEffectsTest, PlacementOfTheSphereAndBoxVariants) {
    EasyEffects& fx = MakeStandard();
    const Vector3 centre{3, 4, 5};
    // With no extent or radius the random offset vanishes, so the position can be compared
    // exactly.
    EXPECT_EQ(fx.SpawnInBox("pop", engine::Bounds{centre, Vector3(0)}).transform().position(), centre);
    EXPECT_EQ(fx.SpawnOnSphere("pop", centre, 0).transform().position(), centre);
    // Positions are random, so each variant is sampled twenty times. The small tolerance on the
    // sphere lengths absorbs float rounding.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(glm::length(fx.SpawnOnSphere("pop", centre, 2).transform().position() - centre), 2, 1e-4);
        EXPECT_LE(glm::length(fx.SpawnInSphere("pop", centre, 2).transform().position() - centre), 2 + 1e-4);
        // The second value of Bounds acts as half the size: x may stray by 1 and z by 2 to either
        // side, while y has no room at all.
        Vector3 p = fx.SpawnInBox("pop", engine::Bounds{centre, Vector3(1, 0, 2)}).transform().position() - centre;
        EXPECT_LE(std::abs(p.x), 1);
        EXPECT_EQ(p.y, 0);
        EXPECT_LE(std::abs(p.z), 2);
    }
}

TEST_F(EasyEffectsTest, FailuresCarryTheirMessagesAndChangeNothing) {
    EasyEffects& fx = MakeStandard();
    fx.Spawn("pop", {0, 0, 0});
    try {
        fx.Spawn("Pop", {0, 0, 0});
        ADD_FAILURE() << "names are case-sensitive";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "No particle system definition Pop");
    }
    // The one effect from before the failure is still the only one running and the only child, so
    // the name is checked before anything is cloned.
    EXPECT_EQ(fx.RunningInstances().size(), 1u);
    EXPECT_EQ(fx.transform().childCount(), 1);

    try {
        EasyEffects::FindInstance("Nowhere");
        ADD_FAILURE();
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "No EasyEffects named Nowhere");
    }
    // An object that exists but lacks the component gets a different message from a name that is
    // not found.
    ctx.scene().CreateObject("Bare");
    try {
        EasyEffects::FindInstance("Bare");
        ADD_FAILURE();
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "No EasyEffects component on Bare");
    }
    EXPECT_EQ(&EasyEffects::FindInstance("GameEasyEffects"), &fx);
    fx.gameObject().SetActive(false);
    try {
        EasyEffects::FindInstance("GameEasyEffects");
        ADD_FAILURE() << "an inactive object is not found";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "No EasyEffects named GameEasyEffects");
    }
}

// Set-up stops at the first bad definition: pools made before it keep working, those after it are
// never made. The name late is therefore known but has no pool, and its message differs from the
// one for an unknown name.
TEST_F(EasyEffectsTest, ABadDefinitionEndsTheSetUpAndLaterNamesHaveNoPool) {
    struct Case {
        const char* what;
        const char* definitions;
        const char* logged;
    };
    const Case cases[] = {
        {"a template without a particle system",
         R"([{"particleSystem": "burst", "name": "pop"}, {"particleSystem": "nothing", "name": "bad"},
             {"particleSystem": "burst", "name": "late"}])",
         "No particle system in $bad"},
        {"a repeated name",
         R"([{"particleSystem": "burst", "name": "pop"}, {"particleSystem": "burst", "name": "pop"},
             {"particleSystem": "burst", "name": "late"}])",
         "An item with the same key has already been added. Key: pop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case logged, so that its error cannot satisfy this one.
        log.Clear();
        EasyEffects& fx = Make(c.definitions);
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        EXPECT_NO_THROW(fx.Spawn("pop", {0, 0, 0}));
        try {
            fx.Spawn("late", {0, 0, 0});
            ADD_FAILURE();
        } catch (const engine::EngineError& e) {
            EXPECT_STREQ(e.what(), "No particle system pool named late");
        }
        // Each case loads an object of the same name, so the old scene has to go before the next
        // Make; fx is dead from here on.
        ctx.scenes().UnloadAll();
    }
}

} // namespace
