/*
 * Spots the frame on which a ball goes from flying to not flying and plays a short damped wobble
 * on the scale of its display child. Running squashes advance first, and each ends by restoring
 * the scale and rotation it saved. Then the swarm is walked and each ball's flying flag is
 * compared with the one kept in seen_. Without a swarm only the second half is skipped, so running
 * squashes still finish.
 */
#include "game/feel/LandingSquash.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/swarm/IBall.h"
#include "game/swarm/SwarmController.h"

#include <algorithm>
#include <cmath>

void LandingSquash::Update() {
    auto* swarm = swarm_.Get(engine());
    const float dt = engine().time().deltaTime();

    // Springs back first, so a ball landing again this frame starts from its own shape.
    for (auto it = active_.begin(); it != active_.end();) {
        engine::Transform* display = it->display.Get();
        it->t += dt;
        // A duration of zero or less ends the squash here, before the division below.
        if (!display || it->t >= duration) {
            if (display) {
                display->SetLocalScale(it->scale);
                display->SetLocalRotation(it->rotation);
            }
            it = active_.erase(it);
            continue;
        }
        // Flat at the landing, a little overshoot, then round: a damped bounce of the height.
        const float x = it->t / duration;
        // With squash 0.7, flat starts at 0.3, giving 70 % height and 118 % width. At x = 0.6 it
        // is about -0.11, so the ball stands a little tall, and the last factor brings it to 0 at
        // x = 1.
        const float flat = (1 - squash) * std::cos(x * 4.5f) * (1 - x);
        display->SetLocalScale(it->scale * engine::Vector3(1 + flat * 0.6f, 1 - flat, 1 + flat * 0.6f));
        // Set again every frame, because the rolling parent turns its child with it.
        display->SetRotation(engine::Quaternion(1, 0, 0, 0));
        ++it;
    }

    if (!swarm) return;
    const auto& balls = swarm->Balls();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        engine::Transform* ball = balls[i].Get();
        if (!ball || !ball->gameObject().activeInHierarchy()) continue;
        IBall* behaviour = swarm->BallBehaviour(i);
        if (!behaviour) continue;
        const engine::ObjectId id = ball->Id();
        // At least doubling the table keeps steadily climbing indices from resizing it for each
        // new ball.
        if (seen_.size() <= id.index) seen_.resize(std::max<std::size_t>(id.index + 1, seen_.size() * 2));
        Seen& seen = seen_[id.index];
        const bool now = behaviour->Flying();
        // The generation must match, so a ball seen for the first time in a reused slot cannot
        // inherit another object's flight and count as landing.
        const bool landed = seen.generation == id.generation && seen.flying && !now;
        seen = {id.generation, now};
        if (!landed) continue;
        if (engine::Transform* display = ball->Find("Display")) {
            // A display already squashing is left alone: saving its flattened scale would make
            // that its shape at rest. The landing is still counted.
            const bool already = std::any_of(active_.begin(), active_.end(),
                                             [&](const Squash& s) { return s.display.Get() == display; });
            if (!already) {
                active_.push_back({engine::Ref<engine::Transform>(display), display->localScale(),
                                   display->localRotation(), 0});
                // Upright in the world: the ball rolls, the squash must not roll with it.
                display->SetRotation(engine::Quaternion(1, 0, 0, 0));
                display->SetLocalScale(display->localScale() * engine::Vector3(1 + (1 - squash) * 0.6f, squash,
                                                                               1 + (1 - squash) * 0.6f));
            }
            ++landings_;
        }
    }
}
