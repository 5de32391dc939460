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
        const float flat = (1 - squash) * std::cos(x * 4.5f) * (1 - x);
        display->SetLocalScale(it->scale * engine::Vector3(1 + flat * 0.6f, 1 - flat, 1 + flat * 0.6f));
        display->SetRotation(engine::Quaternion(1, 0, 0, 0));
        ++it;
    }

    if (!swarm) return;
    const auto& balls = swarm->Balls();
    if (balls_.size() > balls.size() * 2 + 16) balls_.clear();  // the list was rebuilt
    for (const auto& ref : balls) {
        engine::Transform* ball = ref.Get();
        if (!ball || !ball->gameObject().activeInHierarchy()) continue;
        // Keyed by the ball's handle: a swarm of thousands is looked up in one step, not a scan;
        // the ball's IBall is found once and trusted while its component lives.
        const engine::ObjectId id = ball->Id();
        auto [seen, added] = balls_.try_emplace((std::uint64_t(id.index) << 32) | id.generation);
        if (added || !seen->second.owner) {
            IBall* found = nullptr;
            engine::Component* owner = nullptr;
            for (const auto& c : ball->gameObject().components())
                if (auto* b = dynamic_cast<IBall*>(c.get())) {
                    found = b;
                    owner = c.get();
                }
            if (!found) {
                balls_.erase(seen);
                continue;
            }
            seen->second = {engine::Ref<engine::Transform>(ball), found->Flying(), engine::Ref<engine::Component>(owner), found};
            continue;
        }
        IBall* flying = seen->second.behaviour;
        const bool now = flying->Flying();
        if (seen->second.flying && !now) {
            if (engine::Transform* display = ball->Find("Display")) {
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
        seen->second.flying = now;
    }
    std::erase_if(balls_, [](const auto& entry) { return !entry.second.ball; });
}
