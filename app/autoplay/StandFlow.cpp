/*
 * Runs levels one after another by reloading a single scene and swapping its built-in track for a
 * clone of a collection level. Load starts an attempt, the sceneLoaded handler passes control to
 * OnLoaded, and OnLoaded puts in the clone and listens for the win and fail messages. Those
 * handlers write into an Outcome that Current turns into a phase; Continue then picks the index
 * and calls Load again. Begin has to run first, since it registers the handler that each later
 * load relies on.
 */
#include "app/autoplay/StandFlow.h"

#include "app/autoplay/Finger.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Clone.h"
#include "engine/data/TemplateLibrary.h"
#include "framework/helpers/IEnumerableTools.h"
#include "framework/messaging/Mediator.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GameMessages.h"
#include "game/flow/LevelCollection.h"
#include "game/swarm/SwarmController.h"

namespace app::autoplay {
namespace {

// The scene whose gameplay composition the stand borrows, and the object holding its own track.
constexpr const char* STAND_SCENE = "SwarmDemo";
constexpr const char* DEMO_TRACK = "Level";
constexpr const char* COLLECTION = "Levels";

// Throwing on an empty collection also means the callers never wrap an index onto zero levels.
const LevelCollection& Collection(engine::Engine& engine) {
    engine::GameObject* root = engine.templates().Get(COLLECTION);
    const LevelCollection* collection = root ? root->GetComponent<LevelCollection>() : nullptr;
    if (!collection || collection->Length() == 0)
        throw engine::EngineError(std::string("autoplay: the level collection \"") + COLLECTION + "\" is missing or empty");
    return *collection;
}

} // namespace

void StandFlow::Begin(engine::Engine& engine) {
    // Registered once, before the first Load, and kept for all later attempts. The loading_ flag
    // makes it ignore scene loads that Load did not ask for.
    engine.sceneManager().sceneLoaded.push_back([this, &engine](engine::Scene& scene, engine::LoadSceneMode) {
        if (loading_ && scene.name() == STAND_SCENE) OnLoaded(engine);
    });
    Load(engine);
}

void StandFlow::Load(engine::Engine& engine) {
    loading_ = true;
    // Each attempt gets a new Outcome, so a late message from the previous scene's handlers
    // changes only the old one and cannot end the new attempt.
    outcome_ = std::make_shared<Outcome>();
    level_ = nullptr;
    engine.sceneManager().LoadScene(STAND_SCENE);
}

void StandFlow::OnLoaded(engine::Engine& engine) {
    loading_ = false;
    engine::Scene* scene = engine.sceneManager().GetSceneByName(STAND_SCENE);
    // The demo's own track goes before anything of it starts; the level takes its place.
    if (engine::GameObject* demo = engine.sceneManager().FindObjectByName(DEMO_TRACK)) {
        // Destruction is only queued, so the track is switched off at once to keep it out of play
        // until then.
        demo->SetActive(false);
        engine.QueueDestroy(*demo);
    }
    const LevelCollection& collection = Collection(engine);
    // index_ itself keeps growing with each win; it is wrapped only where the collection is read.
    const engine::TemplateRef& level = collection[Orvane::Helpers::IEnumerableTools::GetWrappedIndex(collection.levels, index_)];
    if (!level) throw engine::EngineError("autoplay: level template \"" + level.name + "\" is not loaded");
    const engine::Vector3 origin{0, 0, 0};
    const engine::Quaternion rotation = level.root->transform().rotation();
    engine::GameObject& clone = engine::CloneTree(*level.root, *scene, nullptr, &origin, &rotation);
    clone.SetName(DEMO_TRACK);
    level_ = engine::Ref<engine::GameObject>(&clone);
    if (Mediator* bus = engine.sceneManager().FindObjectByName(Mediator::DEFAULT_NAME)
                            ? engine.sceneManager().FindObjectByName(Mediator::DEFAULT_NAME)->GetComponent<Mediator>()
                            : nullptr) {
        // The handlers hold their own copy of the pointer instead of reading outcome_ through
        // this, which ties them to the attempt they were subscribed in. Whichever message comes
        // first stands, so won and lost are never both set.
        std::shared_ptr<Outcome> outcome = outcome_;
        bus->Subscribe<GameMessages::GameOverWin>(MediatorCallback<GameMessages::GameOverWin>([outcome](GameMessages::GameOverWin&) {
            if (!outcome->lost) outcome->won = true;
        }));
        bus->Subscribe<GameMessages::GameOverFail>(MediatorCallback<GameMessages::GameOverFail>([outcome](GameMessages::GameOverFail&) {
            if (!outcome->won) outcome->lost = true;
        }));
    }
}

Phase StandFlow::Current(engine::Engine&) {
    // This test comes first because outcome_ is null until the first Load. A recorded result then
    // outranks the state manager's state.
    if (loading_ || !level_) return Phase::LOADING;
    if (outcome_->won) return Phase::WON;
    if (outcome_->lost) return Phase::LOST;
    auto* manager = Orvane::GameStateManagement::GameStateManager::instance();
    if (manager && manager->currentState()._() == Orvane::GameStateManagement::GameState::GAME__FINISHING) return Phase::FINISHING;
    return Phase::PLAYING;
}

const engine::GameObject* StandFlow::LevelRoot(engine::Engine&) { return level_.Get(); }

const engine::GameObject* StandFlow::LevelTemplate(engine::Engine& engine) {
    const LevelCollection& collection = Collection(engine);
    return collection[Orvane::Helpers::IEnumerableTools::GetWrappedIndex(collection.levels, index_)].root.Get();
}

void StandFlow::Continue(engine::Engine& engine, Finger& finger) {
    finger.Lift();
    // The index has to move before Load, because OnLoaded reads it to choose the template. After a
    // loss it stays, and the same level is cloned again.
    if (outcome_->won) ++index_;
    Load(engine);
}

} // namespace app::autoplay
