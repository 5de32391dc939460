#pragma once
// SwarmController: the player's swarm of balls.
#include "engine/core/GameObject.h"
#include "engine/data/FieldTraits.h"
#include "engine/inject/Injections.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <optional>
#include <vector>

class IBall;
class IInputManager;

namespace engine {
class Rigidbody;
}

/// Where the swarm's balls are: their centre and their reach sideways.
struct SwarmSurvey {
    engine::Vector3 centre{0};  ///< the balls' average world position, or lastAveragePosition with none
    float minX = 0;             ///< the least world x of any ball, taken from 0: minX ≤ 0
    float maxX = 0;             ///< the greatest, taken from 0: maxX ≥ 0
    /// Largest |x| of any ball (0 with none).
    float Span() const { return std::max(maxX, -minX); }
};

/// Owns the list of live balls: spawns the first one at the origin, grows and shrinks the swarm
/// on request, answers its count, centre and span, and posts GameOverFail every frame it is empty.
class SwarmController : public engine::Component {
public:
    /// Template cloned for every ball; its root carries the rigid body, the collider and the IBall.
    engine::TemplateRef ballPrefab;
    /// Scene camera (injected); the swarm itself does not read it.
    engine::Ref<engine::Camera> cam;
    /// Input manager (injected); the swarm itself does not read it.
    engine::InterfaceRef<IInputManager> input;
    /// Average position computed in the last frame; the answer while the swarm is empty.
    engine::Vector3 lastAveragePosition{0};

    /// Number of balls in the list (0 before the first spawn).
    int BallCount() const { return balls ? static_cast<int>(balls->size()) : 0; }
    /// The live balls in spawn order (empty before the first spawn). Balls merged at the finish
    /// stay in it, deactivated.
    const std::vector<engine::Ref<engine::Transform>>& Balls() const;

    /// The first Rigidbody on the object of Balls()[i], or nullptr. Valid for this call only.
    engine::Rigidbody* BallBody(std::size_t i) const;
    /// The first IBall on the object of Balls()[i], or nullptr. Valid for this call only.
    IBall* BallBehaviour(std::size_t i) const;

    /// Clones a ball at `position`, or near the swarm's centre when absent, and pops it in.
    engine::Transform& SpawnBall(std::optional<engine::Vector3> position = std::nullopt);
    /// Takes `ball` (a random one when null) out of the list and destroys its object at the end of
    /// the frame, without a burst. An object not in the list is destroyed all the same; a ball
    /// whose destruction is already queued is still that ball, so no other one goes for it.
    void DespawnBall(engine::Transform* ball);
    /// Spawns or removes balls at once until there are exactly `n`; ArgumentOutOfRange for n < 0.
    void SetBallsAmount(int n);
    /// Average world position of the balls, or lastAveragePosition while there are none.
    engine::Vector3 GetAveragePosition() const { return Survey().centre; }
    /// Largest |x| of any ball: how far the swarm reaches from the centre line (0 with no list).
    float GetSpan() const { return Survey().Span(); }
    /// The centre and the sideways reach of the balls, in one walk over them: the movement and
    /// the camera want both every step.
    SwarmSurvey Survey() const;

    /// Spawns the first ball at (0, BALL_RADIUS, 0).
    void Start() override;
    /// Publishes the count, reads the debug keys 1-8, remembers the centre, posts GameOverFail when empty.
    void Update() override;

    static void DeclareInjection(engine::Injections<SwarmController>& i);

private:
    /// SpawnBall with the centre a ball without a position goes round given by `centre()`.
    template <class Centre> engine::Transform& SpawnNear(std::optional<engine::Vector3> position, Centre&& centre);
    /// `count` times DespawnBall(nullptr), with the same draws and the same balls going in the
    /// same order, the list closed up once at the end instead of after every ball.
    void DespawnRandomBalls(int count);

    std::optional<std::vector<engine::Ref<engine::Transform>>> balls;
    // Beside `balls`, entry for entry: the components each ball's object was found to carry. The
    // movement asks for them every physics step; a remembered component that is still there is
    // still the first of its kind (components are only ever added after it), so only a gone one
    // is looked up again.
    struct Parts {
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<engine::Component> behaviour;
    };
    mutable std::vector<Parts> parts_;
};
