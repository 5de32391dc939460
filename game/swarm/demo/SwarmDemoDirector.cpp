/*
 * Drives the demo run and keeps its record. Start hooks the gates, prepares culling and the pin
 * statistics, and subscribes to the finish and game-over messages. From then on gate handlers add
 * lines to gates_, the finish message stores the ball count and switches the game state, and the
 * first of win, loss or destruction logs the summary. Later endings are ignored through reported_.
 */
#include "game/swarm/demo/SwarmDemoDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/messaging/Mediator.h"
#include "framework/states/GameStateManager.h"
#include "game/swarm/CullingController.h"
#include "game/swarm/GiantPin.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/MathBallTriggerDisplay.h"
#include "game/swarm/StatsController.h"
#include "game/swarm/SwarmController.h"

#include <fmt/format.h>

namespace {

// Searched anew on each call, so no pointer to the swarm is kept between events; null when the
// scene has none.
SwarmController* FindSwarm() { return engine::Engine::Current().sceneManager().FindObjectOfType<SwarmController>(); }

// "Level/PiecesRoot/Piece2/Gates/GateL" without the level's own part.
std::string GateName(const engine::GameObject& gate) {
    std::string name = gate.name();
    // Stops at an ancestor with fewer than two levels above it. For the path above, Gates and
    // Piece2 are prepended, then PiecesRoot ends the loop because Level has no parent, giving
    // "Piece2/Gates/GateL".
    for (const engine::Transform* t = gate.transform().parent(); t && t->parent() && t->parent()->parent(); t = t->parent())
        name = t->gameObject().name() + "/" + name;
    return name;
}

} // namespace

void SwarmDemoDirector::Start() {
    auto& scenes = engine().sceneManager();
    for (MathBallTrigger* gate : scenes.FindObjectsOfType<MathBallTrigger>()) {
        engine::Ref<MathBallTrigger> ref(gate);
        engine::Ref<SwarmDemoDirector> self(this);
        // The handler can outlive this call, so it holds Refs and resolves them on each
        // activation; if the director, gate or swarm is missing, nothing is recorded.
        gate->OnActivate += [ref, self](int) {
            SwarmDemoDirector* me = self.Get();
            MathBallTrigger* g = ref.Get();
            SwarmController* swarm = FindSwarm();
            if (!me || !g || !swarm) return;
            me->gates_.push_back(fmt::format("{} {}: {} balls", GateName(g->gameObject()),
                                             MathBallTriggerDisplay::Label(g->Operation(), g->OperationValue()), swarm->BallCount()));
            engine::Log::Info("SwarmDemo: {}", me->gates_.back());
        };
    }
    if (auto* culling = scenes.FindObjectOfType<CullingController>()) {
        // The objects are collected before culling starts, so that it has a list to work on.
        culling->RetrieveObjectsFromScene();
        culling->StartCulling();
    }
    if (auto* stats = scenes.FindObjectOfType<StatsController>()) stats->RetrievePins();
    Subscribe(MediatorCallback<GameMessages::FinishReached>(*this, &SwarmDemoDirector::OnFinish));
    Subscribe(MediatorCallback<GameMessages::GameOverWin>(*this, &SwarmDemoDirector::OnWin));
    Subscribe(MediatorCallback<GameMessages::GameOverFail>(*this, &SwarmDemoDirector::OnFail));
}

void SwarmDemoDirector::OnFinish(GameMessages::FinishReached&) {
    // The initial -1 means "not counted yet", so a repeated finish message logs the first count
    // again. Without a swarm it stays -1.
    if (ballsAtFinish_ < 0)
        if (SwarmController* swarm = FindSwarm()) ballsAtFinish_ = swarm->BallCount();
    engine::Log::Info("SwarmDemo: finish reached with {} balls", ballsAtFinish_);
    // With no state manager the finish is still counted and logged, but no state changes.
    if (auto* manager = Orvane::GameStateManagement::GameStateManager::instance())
        manager->SwitchToState(Orvane::GameStateManagement::GameState::GAME__FINISHING);
}

void SwarmDemoDirector::OnWin(GameMessages::GameOverWin&) { Report("won"); }

void SwarmDemoDirector::OnFail(GameMessages::GameOverFail&) { Report("lost"); }

// After a win or a loss this logs nothing, because Report has already run.
void SwarmDemoDirector::OnDestroy() { Report("stopped"); }

std::vector<std::string> SwarmDemoDirector::Summary() const {
    std::vector<std::string> out = gates_;
    out.push_back(ballsAtFinish_ < 0 ? std::string("finish not reached") : fmt::format("balls at the finish: {}", ballsAtFinish_));
    int standing = 0, all = 0;
    // Destruction also leads here, possibly with no current engine; the pin line then reads 0/0.
    if (engine::Engine* e = engine::Engine::TryCurrent())
        for (GiantPin* pin : e->sceneManager().FindObjectsOfType<GiantPin>(true)) {
            ++all;
            if (pin->IsStanding()) ++standing;
        }
    // With 10 pins of which 3 still stand, this gives 7/10.
    out.push_back(fmt::format("giant pins knocked: {}/{}", all - standing, all));
    return out;
}

void SwarmDemoDirector::Report(const char* outcome) {
    if (reported_) return;
    reported_ = true;
    engine::Log::Info("SwarmDemo: the run {}", outcome);
    for (const auto& line : Summary()) engine::Log::Info("SwarmDemo: {}", line);
}
