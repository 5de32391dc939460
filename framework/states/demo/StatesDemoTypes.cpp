/*
 * Ties the demo components to the type and field names by which scene data places and configures
 * them.
 */
#include "framework/states/demo/StatesDemoTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/states/GameStateData.h"
#include "framework/states/demo/StateChangeLogger.h"
#include "framework/states/demo/StateResponseLogger.h"
#include "framework/states/demo/StateSequence.h"

namespace Orvane::GameStateManagement::Demo {

void RegisterStatesDemoTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<StateChangeLogger>("StateChangeLogger")
        .Order(StateChangeLogger::EXECUTION_ORDER)
        .Field("label", &StateChangeLogger::label);
    registry.Register<StateResponseLogger>("StateResponseLogger").Field("label", &StateResponseLogger::label);
    registry.Register<EnableLogger>("EnableLogger").Field("label", &EnableLogger::label);
    // The `states` list is read by member name through the EnumTraits in GameStateData.h, so that
    // include must stay although nothing here names it. The progress members (`next_`, `asked_`,
    // `held_`, `done_`) are not registered, so scene data cannot set them.
    registry.Register<StateSequence>("StateSequence")
        .Field("states", &StateSequence::states)
        .Field("holdTime", &StateSequence::holdTime);
}

} // namespace Orvane::GameStateManagement::Demo
