#pragma once
// The Firebase facade: the named events of the first publisher (PellixAdapter) go through it.
#include "publisher/Parameters.h"

#include <functional>
#include <string>
#include <vector>

namespace Publisher {

/// Firebase stand-in. Each event is logged by name and recorded through the AnalyticsSink.
class FirebaseFacade {
public:
    /// Stores the user id; the queue starts empty.
    explicit FirebaseFacade(std::string userId) : userId(std::move(userId)) {}

    /// Logs `name` (info, the name alone) and records the event with `parameters` in their order.
    void LogFromDict(const std::string& name, const Parameters& parameters);

    /// The run's user id.
    std::string userId;

private:
    /// While not inited, queues `action`; once inited, runs the queue in order, starts a new one
    /// and runs `action`. Nothing in the game sets `inited` or calls it yet.
    void LogWhenReady(std::function<void()> action);

    bool inited = false;
    std::vector<std::function<void()>> queue;
};

} // namespace Publisher
