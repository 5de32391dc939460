/*
 * Builds a headless gameplay scene around a swarm of a chosen size and steps it one frame at a
 * time for the benchmarks. The constructor starts the engine, loads the scene text, adds the
 * track, wires the movement controller by hand and runs one frame, and only then grows and packs
 * the swarm. After that, each frame queues one pointer event before stepping the engine, and a
 * frame counter carries the drag from call to call. The preferences and analytics files are named
 * after the process, and the destructor deletes them once the engine is gone.
 */
#include "bench/swarm/GameSwarmScene.h"

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Registration.h"
#include "bench/support/OwnTempFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/swarm/InputManager.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/SwarmMovement.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace swarm_bench {
namespace {

using namespace engine;

// The constructor looks up "Swarm", "SwarmMovement" and "InputManager" by these names, so a rename
// here must be made there too.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Mediator", "components": [{"type": "Mediator"}]},
  {"name": "GameEasyEffects", "components": [{"type": "EasyEffects", "definitions": [
    {"name": "ball-death-3", "particleSystem": "ball-death-3"}]}]},
  {"name": "GameStateManager", "components": [{"type": "GameStateManager", "initialState": "GAME__PLAYING"}]},
  {"name": "InputManager", "components": [{"type": "InputManager"}]},
  {"name": "Swarm", "components": [{"type": "SwarmController", "ballPrefab": "Ball"}]},
  {"name": "SwarmMovement", "components": [
    {"type": "GameStateChangeWatcher", "states": ["GAME__PLAYING"]}, {"type": "SwarmMovementController"}]}
]})";

GameObject& Add(Scene& scene, const char* name, int layer, Vector3 at) {
    GameObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    return o;
}

BoxCollider& Box(GameObject& o, Vector3 size) {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

// The game's gate pair with both gates changing nothing: each gate still takes its balls in and
// fires, and the swarm keeps the size the benchmark is named after.
GameObject& NeutralGatePair(Engine& engine) {
    // A missing or malformed file ends in a parse exception, so the benchmark never runs on a
    // track without gates.
    std::ifstream in(engine.config().dataDir / "prefabs" / "GatePair.json");
    nlohmann::json pair = nlohmann::json::parse(in);
    // A std::function rather than auto, because the lambda calls itself by name to walk the
    // children at any depth.
    std::function<void(nlohmann::json&)> neutral = [&](nlohmann::json& o) {
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c.value("type", "") == "MathBallTrigger") {
                    // A trigger that names no operation counts as ADD. So MULTIPLY 3 becomes
                    // MULTIPLY 1, while ADD 10 and an unnamed operation both become SUBTRACT 0.
                    std::string op = c.value("operation", "ADD");
                    bool scales = op == "MULTIPLY" || op == "DIVIDE";
                    // × 1, ÷ 1 or − 0 (an addition must add something).
                    c["operation"] = scales ? op : "SUBTRACT";
                    c["operationValue"] = scales ? 1 : 0;
                }
        if (o.contains("children"))
            for (auto& child : o["children"]) neutral(child);
    };
    neutral(pair);
    GameObject* root = engine.templates().AddFromText("BenchGatePair", pair.dump());
    if (!root) throw EngineError("the bench cannot read the GatePair template");
    return *root;
}

// The track of the packed scene (SwarmBenchScene.h) built from the game's parts: ground and side
// walls, the "GatePair" template (neutral) and the "Pin" template where the bare scene has them.
void BuildTrack(Engine& engine, Scene& scene, int balls) {
    using namespace packed;
    float reach = Reach(balls);
    float length = TrackLength(reach), middle = TrackZ(reach);
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the walls, gates and
    // pins stand. The extra unit of half width carries it under the side walls, which span
    // TRACK_HALF_WIDTH to TRACK_HALF_WIDTH + 1.
    Box(Add(scene, "Ground", LAYER_TRACK, {0, -0.5f, middle}), {2 * (TRACK_HALF_WIDTH + 1), 1, length});
    for (float side : {-1.0f, 1.0f})
        Box(Add(scene, "Wall", LAYER_OBSTACLE, {side * (TRACK_HALF_WIDTH + 0.5f), 1.5f, middle}), {1, 3, length});
    GameObject& gates = NeutralGatePair(engine);
    for (int g = 0; g < GATES; ++g) engine.Instantiate(gates, {0, 0, GateZ(reach, g)}, Quaternion(1, 0, 0, 0));
    GameObject* pin = engine.templates().Get("Pin");
    if (!pin) throw EngineError("the bench cannot read the Pin template");
    for (int p = 0; p < PINS; ++p) {
        float x, z;
        PinPlace(reach, p, x, z);
        engine.Instantiate(*pin, {x, 0, z}, Quaternion(1, 0, 0, 0));
    }
}

} // namespace

GameSwarmScene::GameSwarmScene(int balls) {
    app::RegisterAllTypes();
    // Errors only: growing the swarm warns of each raise of the tweens' capacity.
    Log::SetStderrLevel(LogLevel::Error);
    EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    config.seed = 1;
    config.headless = true;
    engine_ = std::make_unique<Engine>(config);
    app::Options options;
    options.headless = true;
    // The path depends only on the process id, so two of these scenes alive at once in one process
    // would share the store, and the first one destroyed would delete it.
    options.prefsFile = bench_support::OwnTempFile("swarm.sqlite3").string();
    options.analyticsFile = options.prefsFile + ".analytics.jsonl";
    app::AddEngineModules(*engine_, options);
    // Frame() computes its pointer positions from the same packed constants, so the input module
    // must work with this screen size.
    engine_->GetModule<InputModule>().SetScreenSize({static_cast<int>(packed::SCREEN_WIDTH), static_cast<int>(packed::SCREEN_HEIGHT)});

    Scene& scene = engine_->sceneManager().LoadSceneFromText("Gameplay", SCENE);
    BuildTrack(*engine_, scene, balls);
    swarm_ = scene.FindByPath("Swarm")->GetComponent<SwarmController>();
    // Bound by hand: the scene has no installer.
    auto* movement = scene.FindByPath("SwarmMovement")->GetComponent<SwarmMovementController>();
    // Both references are set before the first Step, so the controller has them from its first
    // frame on.
    movement->swarm = swarm_;
    movement->input = InterfaceRef<IInputManager>(scene.FindByPath("InputManager")->GetComponent<InputManager>());
    // The first frame: the swarm's first ball.
    engine_->Step(STEP);
    if (balls <= 1) return;

    swarm().SetBallsAmount(balls);
    // Finishes the running tweens rather than dropping them, so the balls' pop-in reaches its end
    // values before they are placed.
    Tweens::KillAll(true);
    std::vector<packed::Point> start = packed::Start(balls);
    const auto& list = swarm().Balls();
    // The list index picks the start point, so an empty entry leaves its point unused instead of
    // shifting the later balls. A height of BALL_RADIUS rests a ball on the ground's top at y = 0.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Transform* t = list[i].Get()) t->SetPositionAndRotation({start[i].x, BALL_RADIUS, start[i].z}, Quaternion(1, 0, 0, 0));
}

GameSwarmScene::~GameSwarmScene() {
    // Must come before the removal below: the engine holds the store open until it is destroyed.
    engine_.reset();
    // The store and its journal files, which the engine closed above.
    const std::string prefs = bench_support::OwnTempFile("swarm.sqlite3").string();
    // The empty suffix stands for the store itself, and the last one matches the analytics name
    // given in the constructor. Removing a file that does not exist is no error, so journals that
    // were never written do no harm.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".analytics.jsonl"}) std::filesystem::remove(prefs + suffix);
}

SwarmController& GameSwarmScene::swarm() const { return *swarm_.Get(); }

void GameSwarmScene::Frame() {
    float x = packed::DragX(frame_);
    float y = packed::SCREEN_HEIGHT * 0.75f;
    // The pointer goes down on the first call and is never released, so all later frames continue
    // one drag. The event is queued before the step so that this very frame reads it.
    engine_->GetModule<InputModule>().Enqueue(frame_ == 0 ? InputEvent::Press(x, y) : InputEvent::Move(x, y));
    ++frame_;
    engine_->Step(STEP);
}

void GameSwarmScene::SetBallsAmount(int n) {
    swarm().SetBallsAmount(n);
    PhysicsModule& physics = *PhysicsModule::Current();
    physics.Flush();
    // A query builds every new body into Bullet's world, as the next step would.
    std::vector<PartId> none;
    // The sphere sits far below the track and its result is not read; the call is made for its
    // side effect alone.
    physics.world().OverlapSphere({0, -1000, 0}, 0.1f, 0, none);
}

std::vector<packed::Place> GameSwarmScene::BallPlaces(std::size_t first) const {
    std::vector<packed::Place> out;
    const auto& list = swarm().Balls();
    // Empty entries are skipped, so the result can be shorter than the list and its indices need
    // not match the swarm's. The radius follows the ball's current scale: at scale 0.5 it is half
    // of BALL_RADIUS.
    for (std::size_t i = first; i < list.size(); ++i)
        if (const Transform* t = list[i].Get()) {
            Vector3 p = t->position();
            out.push_back({p.x, p.y, p.z, BALL_RADIUS * t->lossyScale().x});
        }
    return out;
}

int GameSwarmScene::TouchingPairs() const {
    return static_cast<int>(PhysicsModule::Current()->world().TouchingPairCount());
}

} // namespace swarm_bench
