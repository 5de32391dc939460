/*
 * Makes the analytics layer's components known to the engine's type registry, each under the text
 * name given here. Only the two frame-rate types expose fields.
 */
#include "publisher/PublisherTypes.h"

#include "engine/data/TypeRegistry.h"
#include "publisher/PubSDK.h"
#include "publisher/fps/FPSCounter.h"
#include "publisher/fps/SetTargetFramerate.h"
#include "publisher/ostrevo/AdjustSdk.h"
#include "publisher/ostrevo/AdjustStarter.h"
#include "publisher/pellix/PellixAdapter.h"
#include "publisher/vantor/VantorAdapter.h"

namespace Publisher {

void RegisterPublisherTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<PubSDK>("PubSDK");
    registry.Register<Pellix::PellixAdapter>("PellixAdapter");
    registry.Register<Vantor::VantorAdapter>("VantorAdapter");
    // Its two public token members are left out of the registration; AdjustStarter::Start fills
    // them from the settings.
    registry.Register<Publishers::Ostrevo::AdjustStarter>("AdjustStarter");
    registry.Register<Publishers::Ostrevo::Adjust>("Adjust");
    // The limits are declared beside the fields in the class, 0.05 to 3600 seconds and 0 to 1000
    // measures.
    registry.Register<FPSCounter>("FPSCounter")
        .Field("measureInterval", &FPSCounter::measureInterval, FPSCounter::MEASURE_INTERVAL_RANGE)
        .Field("skipFirstMeasures", &FPSCounter::skipFirstMeasures, FPSCounter::SKIP_FIRST_MEASURES_RANGE);
    registry.Register<Orvane::Helpers::SetTargetFramerate>("SetTargetFramerate")
        .Field("targetFrameRate", &Orvane::Helpers::SetTargetFramerate::targetFrameRate, Orvane::Helpers::SetTargetFramerate::TARGET_FRAME_RATE_RANGE);
}

} // namespace Publisher
