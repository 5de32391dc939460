// Particle systems headless: lifetimes, IsAlive and playing state, children, emission, shapes.
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Seconds per step; Run turns its times into whole frames of this length.
constexpr float FRAME = 0.02f;

struct ParticleSystemTest : ::testing::Test {
    ParticleSystemTest() { RegisterRenderTypes(); }
    /// A one-shot burst: 10 particles at once living 1 s, a cycle of 0.5 s, no steady rate.
    ParticleSystem& Burst(const char* name, Transform* parent = nullptr) {
        GameObject& o = ctx.scene().CreateObject(name, parent);
        // The object is active, so the system is already playing once added. The settings below
        // still arrive before its first step; a test that changes how the start itself behaves has
        // to stop and play it again.
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.main.looping = false;
        ps.main.duration = 0.5f;
        ps.main.startLifetime = 1.0f;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {ParticleBurst{}};
        ps.emission.bursts[0].count = 10;
        return ps;
    }
    // Rounds because a float quotient can land just below the whole number, where truncating would
    // lose a frame. Run(0.28f) makes 14 steps.
    void Run(float seconds) { ctx.Step(int(std::lround(seconds / FRAME)), FRAME); }
    testing_support::TestContext ctx;
};

} // namespace

TEST_F(ParticleSystemTest, AOneShotIsAliveUntilItsLastParticleDies) {
    ParticleSystem& ps = Burst("Pop");
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    EXPECT_TRUE(ps.IsAlive()) << "alive right after it starts, before any particle exists";
    Run(0.1f);
    EXPECT_EQ(ps.particleCount(), 10);
    // Now at 0.6 s: past the 0.5 s cycle, but short of the 1 s the burst's particles live.
    Run(0.5f);
    EXPECT_FALSE(ps.isEmitting()) << "the cycle is over and it does not loop";
    EXPECT_TRUE(ps.IsAlive()) << "its particles still live";
    EXPECT_TRUE(ps.isPlaying());
    // At 1.1 s the particles born on the first frame have outlived their second, and nothing is
    // left to emit more.
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    Run(0.1f);
    EXPECT_EQ(ps.particleCount(), 10) << "played again, it bursts again";
}

TEST_F(ParticleSystemTest, StopAndClearChangeWhatIsAlive) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> act;
        // Checked straight after the action, while particles from the burst may still be flying.
        bool aliveAfter;
        // Checked 1.2 s later, for both IsAlive and isPlaying.
        bool aliveLater;
        int particlesAfter;
    };
    const Case cases[] = {
        {"stop emitting: the live particles finish", [](ParticleSystem& p) { p.Stop(); }, true, false, 10},
        {"stop and clear: gone at once",
         [](ParticleSystem& p) { p.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); }, false, false, 0},
        {"clear only: a looping system goes on emitting", [](ParticleSystem& p) { p.Clear(); }, true, true, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = Burst(c.what);
        // Looping keeps the system going by itself, so if it ends, the action under test ended it.
        ps.main.looping = true;
        Run(0.1f);
        ASSERT_EQ(ps.particleCount(), 10) << c.what;
        c.act(ps);
        EXPECT_EQ(ps.IsAlive(), c.aliveAfter) << c.what;
        EXPECT_EQ(ps.particleCount(), c.particlesAfter) << c.what;
        // Longer than the 1 s lifetime, so particles from before the action are dead and only
        // continued emission can keep the system alive. After Clear alone the next 0.5 s cycle
        // bursts again.
        Run(1.2f);
        EXPECT_EQ(ps.IsAlive(), c.aliveLater) << c.what;
        EXPECT_EQ(ps.isPlaying(), c.aliveLater) << c.what;
    }
}

TEST_F(ParticleSystemTest, ChildSystemsPlayStopAndCountForAliveWithTheirParent) {
    ParticleSystem& parent = Burst("Parent");
    // With no bursts and a rate of 0 the parent never has particles, so it is done as soon as its
    // 0.5 s cycle ends.
    parent.emission.bursts.clear();
    ParticleSystem& child = Burst("Sparks", &parent.transform());
    // Outlives the check at 1 s, when the child's own 0.5 s cycle is over as well. IsAlive() on
    // the parent can then be true only because of the child's particles.
    child.main.startLifetime = 2.0f;
    Run(1.0f);
    EXPECT_FALSE(parent.IsAlive(false)) << "the parent itself emitted nothing and is done";
    EXPECT_TRUE(parent.IsAlive()) << "its child's sparks still live";
    // The first argument carries the call on to child systems, which is why the child stops too.
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent.IsAlive());
    EXPECT_FALSE(child.isPlaying());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying()) << "without children only the parent plays";
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    child.gameObject().SetActive(false);
    EXPECT_FALSE(child.isPlaying()) << "an inactive object's system is stopped and cleared";
    parent.Play();
    EXPECT_FALSE(child.isPlaying()) << "and no longer a child system";
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeNothingRunsUntilPlay) {
    GameObject& o = ctx.scene().CreateObject("Idle");
    // Switched off before the component is added, so the system cannot wake and start playing
    // before playOnAwake is cleared.
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    o.SetActive(true);
    Run(0.5f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    // The tolerance of one allows for a particle falling due just before or after the last frame.
    Run(1.0f);
    EXPECT_NEAR(ps.particleCount(), 10, 1) << "the default rate: 10 a second";
    EXPECT_TRUE(ps.main.looping);
}

TEST_F(ParticleSystemTest, RateBurstCyclesDelayAndTheParticleCap) {
    ParticleSystem& ps = Burst("Fountain");
    ps.main.looping = true;
    // Longer than the whole test, so no particle dies and the count equals what was emitted.
    ps.main.startLifetime = 10.0f;
    ps.main.startDelay = 0.3f;
    ps.emission.rateOverTime = 20;
    ps.emission.bursts[0].count = 5;
    ps.emission.bursts[0].cycles = 2;
    ps.emission.bursts[0].repeatInterval = 0.2f;
    // Burst left the system playing from before the delay was set. Stopping and playing again
    // makes the delay count from here.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.Play();
    // 14 frames, one short of the 0.3 s delay.
    Run(0.28f);
    EXPECT_EQ(ps.particleCount(), 0) << "still in its start delay";
    // Ends 0.98 s after the delay. Bursts fall at 0, 0.2, 0.5 and 0.7 s of that time, and the
    // third loop at 1.0 s is just out of reach.
    Run(1.0f);
    // One second of emission: 20 from the rate, two loops of 2 bursts of 5.
    EXPECT_NEAR(ps.particleCount(), 20 + 20, 2);
    // Three more seconds at 20 a second would give 60 particles even without the bursts, so the
    // count must come to rest exactly at the cap.
    ps.main.maxParticles = 25;
    ps.Clear();
    Run(3.0f);
    EXPECT_EQ(ps.particleCount(), 25);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheParticles) {
    struct Case {
        ParticleShapeType type;
        std::function<bool(const Particle&)> ok;
    };
    // The cone's angle is not set below, so this relies on a default of 25 degrees measured from
    // the z axis. A unit direction inside the cone has z of at least cos 25, about 0.906.
    const float cosAngle = std::cos(glm::radians(25.0f));
    // The small margins absorb float rounding at the edge of a shape. Radius and box size in the
    // checks match the values set in the loop.
    const Case cases[] = {
        {ParticleShapeType::Sphere, [](const Particle& p) { return glm::length(p.position) <= 2.0001f; }},
        {ParticleShapeType::Hemisphere,
         [](const Particle& p) { return glm::length(p.position) <= 2.0001f && p.position.z >= 0 && p.velocity.z >= 0; }},
        {ParticleShapeType::Cone,
         [&](const Particle& p) { return p.position.z == 0 && glm::length(p.position) <= 2.0001f && Normalized(p.velocity).z >= cosAngle - 1e-4f; }},
        {ParticleShapeType::Box,
         [](const Particle& p) { return glm::all(glm::lessThanEqual(glm::abs(p.position), Vector3(1.5f, 0.5f, 0.25f))) && p.velocity == Vector3(0, 0, 5); }},
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = Burst("Shape");
        ps.shape.shapeType = c.type;
        ps.shape.radius = 2;
        // Half of each side gives the 1.5, 0.5 and 0.25 limits of the Box check.
        ps.shape.boxSize = {3, 1, 0.5f};
        // No step follows, so the particles are judged where they were born, before they move.
        ps.Emit(200);
        // Counting the misses gives one failure per shape instead of up to 200.
        int bad = 0;
        for (const Particle& p : ps.particles()) bad += !c.ok(p);
        EXPECT_EQ(bad, 0) << EnumName(c.type);
        ps.gameObject().SetActive(false);
    }
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem& ps = Burst("Trail");
        ps.main.simulationSpace = space;
        ps.main.startSpeed = 0;
        // Without a shape or speed the particle sits at the origin, so any offset in its quad
        // comes from the object.
        ps.shape.enabled = false;
        ps.Emit(1);
        // Moved after the particle was born: a local one is carried along to x = 10, a world one
        // stays at x = 0.
        ps.transform().SetPosition({10, 0, 0});
        std::vector<ParticleQuad> quads;
        ps.AppendQuads(quads);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].position.x, space == SimulationSpace::Local ? 10.0f : 0.0f) << EnumName(space);
        ps.gameObject().SetActive(false);
    }
}

TEST_F(ParticleSystemTest, GravityColourAndSizeOverLifetime) {
    ParticleSystem& ps = Burst("Drops");
    ps.main.startSpeed = 0;
    ps.main.gravityModifier = 1;
    // Two seconds, so that the one second run below lands half way through both curves.
    ps.main.startLifetime = 2.0f;
    ps.main.startColor = Color(1, 1, 1, 1);
    ps.shape.enabled = false;
    ps.colorOverLifetime.enabled = true;
    // Keys are pairs of life fraction and value. Green and alpha fall from 1 to 0, so both are 0.5
    // at half life.
    ps.colorOverLifetime.color = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    ps.sizeOverLifetime.enabled = true;
    // Half way from 1 to 3 gives the size of 2 expected below.
    ps.sizeOverLifetime.size = {{0, 1}, {1, 3}};
    ps.emission.bursts[0].count = 1;
    Run(1.02f); // burst on the first frame, then a second of life
    std::vector<ParticleQuad> q;
    ps.AppendQuads(q);
    ASSERT_EQ(q.size(), 1u);
    // The wide tolerance leaves room for gravity being applied in frame steps rather than along
    // the exact curve.
    EXPECT_NEAR(q[0].position.y, -0.5f * PARTICLE_GRAVITY, 0.2f) << "a second of free fall";
    EXPECT_NEAR(q[0].color.g, 0.5f, 0.02f) << "half way along the gradient";
    EXPECT_NEAR(q[0].color.a, 0.5f, 0.02f);
    EXPECT_NEAR(q[0].size, 2.0f, 0.03f);
}

TEST_F(ParticleSystemTest, SettingsComeFromData) {
    // A two-element list is a range from min to max, so [4, 4] means exactly 4. Both ends of the
    // start colour have red 1, so any mix of them does too and red can be compared exactly.
    Scene& s = ctx.LoadText(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
        "main": {"looping": false, "duration": 1, "startLifetime": [0.5, 1], "startColor": {"min": [1, 0, 0], "max": [1, 1, 0]}},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [4, 4]}]},
        "shape": {"shapeType": "Sphere", "radius": 0.1},
        "blend": "Additive"}]}]})");
    auto* ps = s.FindByPath("Fx")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->main.looping);
    EXPECT_EQ(ps->main.startLifetime, MinMaxFloat(0.5f, 1));
    EXPECT_EQ(ps->blend, BlendMode::Additive);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 4);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        EXPECT_EQ(p.color.r, 1.0f);
    }
    // At 1.1 s both the 1 s cycle and the longest possible lifetime of 1 s are over.
    Run(1.0f);
    EXPECT_FALSE(ps->IsAlive());
}
