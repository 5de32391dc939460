#include "tests/game/swarm/SwarmFixture.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "framework/effects/EffectsTypes.h"
#include "framework/gui/GUITypes.h"
#include "framework/helpers/HelpersTypes.h"
#include "framework/messaging/MessagingTypes.h"
#include "framework/states/StatesTypes.h"
#include "game/swarm/SwarmTypes.h"

namespace swarm_testing {

void RegisterGameplayTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    engine::RegisterAudioTypes();
    Orvane::Helpers::RegisterHelpersTypes();
    Orvane::RegisterMessagingTypes();
    Orvane::GameStateManagement::RegisterStatesTypes();
    Orvane::GUI::RegisterGUITypes();
    Orvane::RegisterEffectsTypes();
    RegisterSwarmTypes();
}

std::string GameplaySceneJson(std::string_view extraObjects, std::string_view ballTemplate) {
    std::string json = R"({"objects": [
      {"name": "Mediator", "components": [{"type": "Mediator"}]},
      {"name": "GameEasyEffects", "components": [{"type": "EasyEffects", "definitions": [
        {"name": "ball-death-3", "particleSystem": "ball-death-3"}]}]},
      {"name": "Swarm", "components": [{"type": "SwarmController", "ballPrefab": ")";
    json += ballTemplate;
    json += R"("}]})";
    if (!extraObjects.empty()) {
        json += ",\n";
        json += extraObjects;
    }
    json += "]}";
    return json;
}

SwarmWorld::SwarmWorld(std::string_view extraObjects, std::string_view ballTemplate) {
    RegisterGameplayTypes();
    input_ = &ctx.engine().AddModule(std::make_unique<engine::InputModule>());
    scene_ = &ctx.LoadText(GameplaySceneJson(extraObjects, ballTemplate), "Gameplay");
    engine::GameObject* s = scene_->FindByPath("Swarm");
    swarm_ = s ? s->GetComponent<SwarmController>() : nullptr;
    ctx.Step(1, 0.02f);
}

engine::GameObject& SwarmWorld::Find(std::string_view path) {
    engine::GameObject* o = scene_->FindByPath(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
}

void SwarmWorld::PlaceBallsAtX(const std::vector<float>& xs) {
    const auto& balls = swarm().Balls();
    for (std::size_t i = 0; i < balls.size() && i < xs.size(); ++i) {
        engine::Transform& t = *balls[i].Get();
        engine::Vector3 p = t.position();
        p.x = xs[i];
        t.SetPosition(p);
    }
}

} // namespace swarm_testing
