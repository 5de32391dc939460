/*
 * Composes the scene text, loads it into a TestContext and runs one frame, so that tests begin
 * with a swarm that already has its first ball. The order in the constructor matters: the types
 * are registered and the input module and extra templates added before the scene that names them
 * is loaded, and the swarm is looked up after that. The helpers then work on the live scene, and
 * those that look up a path or a ball throw when it is missing, which ends the test with a
 * readable message.
 */
#include "tests/game/swarm/SwarmFixture.h"

#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/InputManager.h"
#include "tests/testkit/GameplayTypes.h"

namespace swarm_testing {

void RegisterGameplayTypes() {
    testkit::RegisterGameplayTypes();
    engine::TypeRegistry::Instance().Register<SwarmTestInstaller>("SwarmTestInstaller");
}

namespace {
// The flag is overwritten at each object visited, so the visit has to end at the first match,
// which returning false asks for; a later object without a T would otherwise reset it.
template <class T> bool SceneHas(engine::Scene& scene) {
    bool found = false;
    scene.Visit(true, [&](const engine::GameObject& o) {
        found = o.GetComponent<T>() != nullptr;
        return !found;
    });
    return found;
}
} // namespace

void SwarmTestInstaller::InstallBindings(engine::Container& container) {
    engine::Scene& scene = container.scene();
    // Each type is looked for before it is bound, so one installer serves scenes that hold just
    // some of them.
    if (SceneHas<engine::Camera>(scene)) container.BindFromHierarchy<engine::Camera>();
    if (SceneHas<CameraController>(scene)) container.BindFromHierarchy<CameraController>();
    if (SceneHas<SwarmController>(scene)) container.BindFromHierarchy<SwarmController>();
    if (SceneHas<InputManager>(scene)) container.BindInterfacesAndSelfTo<InputManager, IInputManager>();
}

std::string GameplaySceneJson(std::string_view extraObjects, std::string_view ballTemplate,
                              std::string_view extraEffects) {
    std::string json = R"({"objects": [
      {"name": "Mediator", "components": [{"type": "Mediator"}]},
      {"name": "GameEasyEffects", "components": [{"type": "EasyEffects", "definitions": [
        {"name": "ball-death-3", "particleSystem": "ball-death-3"})";
    // The separator is written only together with extra text, since JSON allows no comma before a
    // closing bracket; the extra objects below follow the same rule.
    if (!extraEffects.empty()) {
        json += ",\n";
        json += extraEffects;
    }
    json += R"(]}]},
      {"name": "Swarm", "components": [{"type": "SwarmController", "ballPrefab": ")";
    // Pasted in as it stands, so the name must not contain characters that JSON would need
    // escaped.
    json += ballTemplate;
    json += R"("}]})";
    if (!extraObjects.empty()) {
        json += ",\n";
        json += extraObjects;
    }
    json += "]}";
    return json;
}

SwarmWorld::SwarmWorld(std::string_view extraObjects, std::string_view ballTemplate, std::filesystem::path dataDir)
    : SwarmWorld(WorldExtras{extraObjects, {}, {}, ballTemplate, std::move(dataDir)}) {}

SwarmWorld::SwarmWorld(const WorldExtras& extras) : ctx(extras.dataDir) {
    RegisterGameplayTypes();
    input_ = &ctx.engine().AddModule(std::make_unique<engine::InputModule>());
    for (const auto& [name, json] : extras.templates) ctx.engine().templates().AddFromText(name, json);
    scene_ = &ctx.LoadText(GameplaySceneJson(extras.objects, extras.ballTemplate, extras.effects), "Gameplay");
    engine::GameObject* s = scene_->FindByPath("Swarm");
    swarm_ = s ? s->GetComponent<SwarmController>() : nullptr;
    ctx.Step(1, 0.02f);
}

engine::GameObject& SwarmWorld::Find(std::string_view path) {
    engine::GameObject* o = scene_->FindByPath(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
}

// Pairs balls and values by index and stops at the shorter list, so surplus balls stay where they
// are. Each paired entry must still have its object, as it is dereferenced directly.
void SwarmWorld::PlaceBallsAtX(const std::vector<float>& xs) {
    const auto& balls = swarm().Balls();
    for (std::size_t i = 0; i < balls.size() && i < xs.size(); ++i) {
        engine::Transform& t = *balls[i].Get();
        engine::Vector3 p = t.position();
        p.x = xs[i];
        t.SetPosition(p);
    }
}

engine::Transform& SwarmWorld::Ball(std::size_t i) {
    const auto& balls = swarm().Balls();
    if (i >= balls.size() || !balls[i].Get()) throw std::runtime_error("no ball " + std::to_string(i));
    return *balls[i].Get();
}

// The object is moved there at once, without crossing the space between, and the frame then finds
// the two overlapping. That frame may destroy the object, so callers that look at it afterwards
// hold a Ref.
void SwarmWorld::Enter(engine::Transform& object, std::string_view volumePath) {
    object.SetPosition(Find(volumePath).transform().position());
    Step();
}

} // namespace swarm_testing
