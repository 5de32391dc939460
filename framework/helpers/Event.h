#pragma once
// A multicast event: handlers are added and removed by id and called in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace Orvane::Helpers {

/// Handlers taking `Args...`. Raising walks a snapshot, so a handler may add or remove handlers
/// (the change applies from the next raise). Frame thread only.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` (ignored when empty); returns its id for Remove, 0 for an empty handler.
    int Add(Handler handler) {
        if (!handler) return 0;
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    /// Removes the handler with this id; nothing when there is none.
    void Remove(int id) {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    /// Calls every handler in order with `args`.
    void Invoke(Args... args) const {
        auto snapshot = handlers;
        for (auto& [id, handler] : snapshot) handler(args...);
    }
    /// The number of handlers.
    int Count() const { return static_cast<int>(handlers.size()); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

} // namespace Orvane::Helpers
