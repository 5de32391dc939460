/*
 * Makes three helper components known to the engine's shared type registry under string names,
 * exposing two fields of SmoothedTransform.
 */
#include "framework/helpers/HelpersTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/RememberInitialPosition.h"
#include "framework/helpers/SmoothedTransform.h"

namespace Orvane::Helpers {

void RegisterHelpersTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<RememberInitialPosition>("RememberInitialPosition");
    // Both history lengths use the same range constant, so changing that range affects both
    // fields.
    registry.Register<SmoothedTransform>("SmoothedTransform")
        .Field("positionHistoryLength", &SmoothedTransform::positionHistoryLength, SmoothedTransform::HISTORY_LENGTH_RANGE)
        .Field("quaternionHistoryLength", &SmoothedTransform::quaternionHistoryLength, SmoothedTransform::HISTORY_LENGTH_RANGE);
    registry.Register<FPSDisplay>("FPSDisplay");
}

} // namespace Orvane::Helpers
