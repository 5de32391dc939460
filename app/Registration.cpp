/*
 * Fills the type registry by calling one registration function after another: the engine's groups
 * first, then those of the framework and the game, with the sandbox and showcase types at the end.
 * RunGame does this before it validates the data or creates the engine.
 */
#include "app/Registration.h"

#include "app/sandbox/LifecycleLogger.h"
#include "app/sandbox/ShowcaseSwarm.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SplineTypes.h"
#include "engine/ui/UITypes.h"
#include "experimental/ExperimentalTypes.h"
#include "framework/effects/EffectsTypes.h"
#include "framework/gui/GUITypes.h"
#include "framework/helpers/CollisionRegistry.h"
#include "framework/helpers/HelpersTypes.h"
#include "framework/messaging/MessagingTypes.h"
#include "framework/states/StatesTypes.h"
#include "framework/states/demo/StatesDemoTypes.h"
#include "game/feel/FeelTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/swarm/SwarmTypes.h"
#include "publisher/PublisherTypes.h"

namespace app {

// There is no guard here, so a second call runs the whole list again, and each function in it must
// stand being repeated. A new group of types needs its header above and its call in this list.
void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterPhysics2DTypes();
    engine::RegisterRenderTypes();
    engine::RegisterSplineTypes();
    engine::RegisterUITypes();
    Orvane::Helpers::RegisterHelpersTypes();
    Orvane::RegisterMessagingTypes();
    Orvane::GameStateManagement::RegisterStatesTypes();
    Orvane::GameStateManagement::Demo::RegisterStatesDemoTypes();
    Orvane::Helpers::RegisterCollisionRegistryType();
    Orvane::GUI::RegisterGUITypes();
    Orvane::RegisterEffectsTypes();
    RegisterSwarmTypes();
    RegisterFeelTypes();
    RegisterFlowTypes();
    Publisher::RegisterPublisherTypes();
    Orvane::RegisterExperimentalTypes();
    RegisterSandboxTypes();
    RegisterShowcaseTypes();
}

} // namespace app
