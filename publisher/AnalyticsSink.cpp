/*
 * Builds one record per event, stamped with the user id, and logs it. When the engine has an
 * analytics module, the record passes through it first, and the logged line shows what the module
 * returned.
 */
#include "publisher/AnalyticsSink.h"

#include "engine/analytics/AnalyticsModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "publisher/PubSDK.h"

namespace Publisher {

void AnalyticsSink::Report(std::string_view sink, std::string_view event, const Parameters& parameters) {
    engine::AnalyticsRecord record;
    record.sink = sink;
    record.event = event;
    record.parameters = ToJson(parameters);
    record.userId = PubSDK::UserId();
    if (engine::Engine* e = engine::Engine::TryCurrent())
        if (auto* file = e->FindModule<engine::AnalyticsModule>()) record = file->Record(std::move(record));
    engine::Log::Info("Analytics: {}", record.ToLine());
}

} // namespace Publisher
