/*
 * Adds the state log module and gives it three callbacks that feed the hash: the poses of the
 * rigid bodies, the swarms with their balls, and the current game state. Each callback looks its
 * objects up anew when it runs, so it keeps no pointers across a scene change.
 */
#include "app/StateLogParts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateLog.h"
#include "engine/physics/Rigidbody.h"
#include "framework/states/GameStateManager.h"
#include "game/swarm/SwarmController.h"

#include <memory>

namespace app {

void AddStateLog(engine::Engine& engine, const std::string& path) {
    auto& log = engine.AddModule(std::make_unique<engine::StateLogModule>(path));
    log.AddPart([](engine::Engine& e, engine::StateHash& hash) {
        for (engine::Rigidbody* body : e.sceneManager().FindObjectsOfType<engine::Rigidbody>(true)) {
            hash.Add(body->transform().position());
            hash.Add(body->transform().rotation());
        }
    });
    log.AddPart([](engine::Engine& e, engine::StateHash& hash) {
        for (SwarmController* swarm : e.sceneManager().FindObjectsOfType<SwarmController>(true)) {
            // The count goes in as well, since a ball whose Get gives null adds no position.
            hash.Add(swarm->BallCount());
            for (const auto& ball : swarm->Balls())
                if (engine::Transform* t = ball.Get()) hash.Add(t->position());
        }
    });
    log.AddPart([](engine::Engine&, engine::StateHash& hash) {
        using Orvane::GameStateManagement::GameStateManager;
        const GameStateManager* manager = GameStateManager::instance();
        // Without a manager the hash still gets a value, -1.
        hash.Add(manager ? static_cast<int>(manager->currentState()._()) : -1);
    });
}

} // namespace app
