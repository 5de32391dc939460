// The swarm's balls in the physics, as the game moves them on a walled track: a swarm a gate grows
// settles, it spreads as Bullet's does, and pins fall to it as they fall to Bullet's. The last two
// compare the swarm solver with the project's Bullet option ("swarm": "bullet").
#include "engine/physics/PhysicsModule.h"
#include "game/swarm/Pin.h"
#include "game/swarm/SwarmMovement.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using swarm_testing::SwarmWorld;
using engine::Vector3;

/// A drag source with a value set by the test.
class FixedInput : public engine::Component, public IInputManager {
public:
    float value = 0;
    float Value() const override { return value; }
};

// The track as it is laid, in pieces 25 long from z = -250 to 750: floor, and side walls with
// their inner faces at ±10.5.
std::string Track() {
    std::string pieces;
    for (int piece = -10; piece < 30; ++piece) {
        std::string z = std::to_string(25 * piece + 12.5);
        auto box = [&](const char* name, const char* layer, const char* x, const char* y, const char* scale) {
            return std::string(R"({"name": ")") + name + R"(", "layer": ")" + layer + R"(", "position": [)" + x +
                   ", " + y + ", " + z + R"(], "scale": )" + scale +
                   R"(, "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
        };
        if (!pieces.empty()) pieces += ", ";
        pieces += box("Floor", "Track", "0", "-0.25", "[20, 0.5, 25]") + ", " +
                  box("WallR", "Obstacle", "10.75", "0.6", "[0.5, 1.2, 25]") + ", " +
                  box("WallL", "Obstacle", "-10.75", "0.6", "[0.5, 1.2, 25]");
    }
    return pieces;
}

// A multiplying gate across the track at z.
std::string Gate(int times, float z) {
    return R"(, {"name": "Gate", "layer": "Trigger", "position": [0, 0, )" + std::to_string(z) + R"(], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 1], "center": [0, 2, 0]},
        {"type": "MathBallTrigger", "operation": "MULTIPLY", "operationValue": )" + std::to_string(times) + "}]}";
}

// A row of `count` pins across the track at z, two units apart.
std::string Pins(int count, float z) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        float x = 2.0f * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f);
        out += R"(, {"name": "Pin)" + std::to_string(i) + R"(", "layer": "Pins", "position": [)" + std::to_string(x) +
               ", 0, " + std::to_string(z) + R"(], "components": [
            {"type": "Rigidbody", "mass": 0.6, "drag": 0.2, "angularDrag": 0.5},
            {"type": "CapsuleCollider", "radius": 0.26, "height": 1.6, "center": [0, 0.8, 0]}, {"type": "Pin"}]})";
    }
    return out;
}

// The track world with the game's movement carrying the swarm, on the solver or on Bullet.
struct TrackWorld : SwarmWorld {
    explicit TrackWorld(const std::string& extra, bool bullet = false) : SwarmWorld(Track() + extra) {
        engine::GameObject& o = scene().CreateObject("Movement");
        input = &o.AddComponent<FixedInput>();
        movement = &o.AddComponent<SwarmMovementController>();
        movement->swarm = &swarm();
        movement->input = engine::InterfaceRef<IInputManager>(input);
        engine::PhysicsWorld& world = engine::PhysicsModule::Current()->world();
        if (bullet) world.SetSwarmLayer(world.Settings().swarmLayer, engine::SwarmSolverKind::Bullet);
    }
    // Game time in physics steps, the movement before each as the game state runs it.
    void Run(float seconds) {
        for (int k = 0; k < static_cast<int>(std::lround(seconds / 0.02f)); ++k) {
            movement->OnGameStateFixedUpdate();
            Step();
        }
    }
    std::vector<Vector3> Places() {
        std::vector<Vector3> out;
        for (const auto& r : swarm().Balls())
            if (const engine::Transform* t = r.Get()) out.push_back(t->position());
        return out;
    }
    FixedInput* input = nullptr;
    SwarmMovementController* movement = nullptr;
};

// Calls `visit(i, j, distance)` for every pair of places within `reach` of each other (x-z).
template <class Visit> void Neighbours(const std::vector<Vector3>& at, float reach, Visit&& visit) {
    std::unordered_map<long long, std::vector<std::size_t>> cells;
    auto key = [&](float x, float z) {
        return (static_cast<long long>(std::floor(x / reach)) << 32) ^ (static_cast<long long>(std::floor(z / reach)) & 0xFFFFFFFF);
    };
    for (std::size_t i = 0; i < at.size(); ++i) cells[key(at[i].x, at[i].z)].push_back(i);
    for (std::size_t i = 0; i < at.size(); ++i)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                auto it = cells.find(key(at[i].x + static_cast<float>(dx) * reach, at[i].z + static_cast<float>(dz) * reach));
                if (it == cells.end()) continue;
                for (std::size_t j : it->second) {
                    if (j <= i) continue;
                    float d = glm::length(Vector3(at[i].x - at[j].x, 0, at[i].z - at[j].z));
                    if (d < reach) visit(i, j, d);
                }
            }
}

float MeanNearest(const std::vector<Vector3>& at) {
    std::vector<float> nearest(at.size(), 1e9f);
    Neighbours(at, 3, [&](std::size_t i, std::size_t j, float d) {
        nearest[i] = std::min(nearest[i], d);
        nearest[j] = std::min(nearest[j], d);
    });
    double sum = 0;
    for (float d : nearest) sum += d;
    return static_cast<float>(sum / static_cast<double>(at.size()));
}

TEST(SwarmPhysics, ASwarmAGateGrowsTo5000SettlesWithinTwoSeconds) {
    TrackWorld w(Gate(50, 10));
    w.swarm().SetBallsAmount(100);
    int frames = 0;
    while (w.swarm().BallCount() < 5000 && frames++ < 200) w.Run(0.02f);
    ASSERT_EQ(w.swarm().BallCount(), 5000);
    w.Run(2);
    std::vector<Vector3> before = w.Places();
    w.Run(0.02f);
    std::vector<Vector3> after = w.Places();
    ASSERT_EQ(before.size(), after.size());
    // Overlap of the touching pairs (within a twentieth of a diameter of touching), in diameters.
    double overlap = 0;
    int touching = 0;
    Neighbours(after, 1.05f, [&](std::size_t, std::size_t, float d) {
        overlap += std::max(0.0f, 1 - d);
        ++touching;
    });
    ASSERT_GT(touching, 5000);
    EXPECT_LE(overlap / touching, 0.05);
    // A ball's move in the last step against the mean move of the balls round it.
    std::vector<Vector3> sum(before.size(), Vector3(0));
    std::vector<int> count(before.size(), 0);
    Neighbours(before, 1.1f, [&](std::size_t i, std::size_t j, float) {
        sum[i] += after[j] - before[j];
        sum[j] += after[i] - before[i];
        ++count[i];
        ++count[j];
    });
    double relative = 0;
    int counted = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (count[i] == 0) continue;
        Vector3 own = after[i] - before[i], round = sum[i] / static_cast<float>(count[i]);
        relative += glm::length(own - round);
        ++counted;
    }
    EXPECT_LE(relative / counted, 0.05);
    // Inside the walls, and laid out along the track as a settled swarm is.
    float widest = 0, lo = 1e9f, hi = -1e9f;
    for (const Vector3& p : after) {
        widest = std::max(widest, std::abs(p.x));
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
    }
    EXPECT_LE(widest, 10.001f);
    EXPECT_GT(hi - lo, 200.0f);
}

TEST(SwarmPhysics, A500BallSwarmSpreadsAsBulletsDoes) {
    struct Spread {
        float nearest, width, length;
    };
    auto spread = [](bool bullet) {
        // Grown by a gate and steered from side to side, as a player does.
        TrackWorld w(Gate(5, 10), bullet);
        w.swarm().SetBallsAmount(100);
        for (int turn = 0; turn < 5; ++turn) {
            w.input->value = (turn % 2 ? -0.4f : 0.4f) / 560;
            w.Run(1);
        }
        EXPECT_EQ(w.swarm().BallCount(), 500);
        EXPECT_EQ(engine::PhysicsModule::Current()->world().SwarmSphereCount(), bullet ? 0u : 500u);
        std::vector<Vector3> at = w.Places();
        float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
        for (const Vector3& p : at) {
            lo = std::min(lo, p.z);
            hi = std::max(hi, p.z);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        return Spread{MeanNearest(at), right - left, hi - lo};
    };
    Spread solver = spread(false), bullet = spread(true);
    EXPECT_NEAR(solver.nearest, bullet.nearest, 0.1f * bullet.nearest);
    EXPECT_NEAR(solver.width, bullet.width, 0.1f * bullet.width);
    EXPECT_NEAR(solver.length, bullet.length, 0.1f * bullet.length);
}

TEST(SwarmPhysics, FiftyBallsKnockAsManyPinsAsWithBullet) {
    auto knocked = [](bool bullet) {
        TrackWorld w(Pins(8, 15), bullet);
        w.swarm().SetBallsAmount(50);
        w.Run(3);
        int count = 0;
        for (int i = 0; i < 8; ++i) count += w.Find("Pin" + std::to_string(i)).GetComponent<Pin>()->Knocked();
        return count;
    };
    int solver = knocked(false), bullet = knocked(true);
    EXPECT_NEAR(solver, bullet, 1);
    EXPECT_GT(solver, 2) << "the swarm went through the row";
}

} // namespace

