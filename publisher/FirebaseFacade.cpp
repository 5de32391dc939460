#include "publisher/FirebaseFacade.h"

#include "engine/core/Log.h"
#include "publisher/AnalyticsSink.h"

namespace Publisher {

void FirebaseFacade::LogFromDict(const std::string& name, const Parameters& parameters) {
    engine::Log::Info("{}", name);
    AnalyticsSink::Report("Firebase", name, parameters);
}

void FirebaseFacade::LogWhenReady(std::function<void()> action) {
    if (!inited) {
        queue.push_back(std::move(action));
        return;
    }
    // Swap first: an action that queues again must land in the new queue, not the one being run.
    std::vector<std::function<void()>> pending;
    pending.swap(queue);
    for (auto& a : pending)
        if (a) a();
    if (action) action();
}

} // namespace Publisher
