/*
 * Drives a ball, and then a crate that carries the same Ball component on another layer, into a
 * pin through SwarmWorld::Enter, and checks what each contact leaves behind. The scenes are
 * assembled from PinAt fragments that SwarmWorld appends to its common objects, so the joined text
 * has to be a comma-separated list with no comma at either end. Results are read from the pin's
 * Knocked flag, the layers of its whole hierarchy, the counts of StatsController and the particle
 * systems under GameEasyEffects.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/swarm/Ball.h"
#include "game/swarm/Pin.h"
#include "game/swarm/StatsController.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

using swarm_testing::SwarmWorld;

// A pin at x on the track ahead, with a part and a part of the part.
std::string PinAt(const std::string& name, float x, bool active = true) {
    return R"({"name": ")" + name + R"(", "layer": "Pins", "active": )" + (active ? "true" : "false") +
           R"(, "position": [)" + std::to_string(x) + R"(, 1, 20], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "CapsuleCollider", "radius": 0.3, "height": 2},
        {"type": "Pin"}],
        "children": [{"name": "Neck", "layer": "Pins", "children": [{"name": "Head", "layer": "Pins"}]}]})";
}

const std::string PINS = PinAt("Pin", 0) + ",\n" + PinAt("Spare", 8) + ",\n" + PinAt("Boxed", 16, false) +
                         R"(, {"name": "Stats", "components": [{"type": "StatsController"}]})";

// IsAlive adds 1 for a live system and 0 otherwise, so the sum is the number of bursts still
// playing.
int Bursts(SwarmWorld& w) {
    int alive = 0;
    for (auto* p : w.Find("GameEasyEffects").GetComponentsInChildren<engine::ParticleSystem>()) alive += p->IsAlive();
    return alive;
}

TEST(Pin, ABallKnocksItAndBurstsOnIt) {
    SwarmWorld w(PINS);
    auto& stats = *w.Find("Stats").GetComponent<StatsController>();
    // The pins are gathered once, before the contact: the knocked count then goes from 0 to 1
    // while the total stays 2.
    stats.RetrievePins();
    EXPECT_EQ(stats.PinsCount(), 2) << "inactive pins are not counted";
    EXPECT_EQ(stats.KnockedPinsCount(), 0);
    w.swarm().SetBallsAmount(2);
    w.Step();
    // Held as a Ref because the contact may destroy the ball; the check after it accepts an
    // emptied reference as well as a ball that reports itself destroyed.
    engine::Ref<Ball> ball(w.Ball(0).gameObject().GetComponent<Ball>());

    w.Enter(ball->transform(), "Pin");
    EXPECT_TRUE(!ball.Get() || ball->Destroyed());
    EXPECT_EQ(w.swarm().BallCount(), 1);
    EXPECT_EQ(Bursts(w), 1);
    auto& pin = *w.Find("Pin").GetComponent<Pin>();
    EXPECT_TRUE(pin.Knocked());
    const int broken = w.engine().layers().NameToLayer("PinsBroken");
    for (const char* part : {"Pin", "Pin/Neck", "Pin/Neck/Head"}) EXPECT_EQ(w.Find(part).layer(), broken) << part;
    EXPECT_EQ(w.Find("Spare").layer(), w.engine().layers().NameToLayer("Pins"));
    EXPECT_EQ(stats.KnockedPinsCount(), 1);
    EXPECT_EQ(stats.PinsCount(), 2);

    w.Step();  // the push acts in the step after the knock
    auto& rb = *w.Find("Pin").GetComponent<engine::Rigidbody>();
    EXPECT_GT(rb.velocity().y, 5.0f) << "the pin flies up";
    EXPECT_GT(glm::length(rb.angularVelocity()), 1.0f) << "and spins";
}

TEST(Pin, ObjectsOnOtherLayersLeaveItStanding) {
    SwarmWorld w(PinAt("Pin", 0) + R"(,
      {"name": "Crate", "layer": "Obstacle", "position": [0, 1, -10], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Ball"}]})");
    // The crate has a body, a collider and a Ball like a real ball has, so its layer is what has
    // to keep the pin standing.
    engine::Ref<Ball> crate(w.Find("Crate").GetComponent<Ball>());
    w.Enter(crate->transform(), "Pin");
    w.Step();
    ASSERT_TRUE(crate.Get());
    EXPECT_FALSE(crate->Destroyed());
    EXPECT_FALSE(w.Find("Pin").GetComponent<Pin>()->Knocked());
    EXPECT_EQ(w.Find("Pin/Neck/Head").layer(), w.engine().layers().NameToLayer("Pins"));
    EXPECT_EQ(Bursts(w), 0);
}

} // namespace
