/*
 * Gathers the type registrations a gameplay scene needs into one call, to be made before such a
 * scene is built from JSON.
 */
#include "tests/testkit/GameplayTypes.h"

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

namespace testkit {

// There is no guard here: a second call runs every registration again, so repeating it relies on
// each one allowing that.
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

} // namespace testkit
