#pragma once
// A multicast event: handlers are added and removed by id and called in the order they were added.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvane::Helpers {

/// Handlers taking `Args...`. Raising walks the list as it was when the raise began, so a handler
/// may add or remove handlers (the change applies from the next raise). Raising allocates nothing:
/// a change replaces the list instead of editing it. Frame thread only.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` (ignored when empty); returns its id for Remove, 0 for an empty handler.
    int Add(Handler handler) {
        if (!handler) return 0;
        auto next = handlers ? std::make_shared<List>(*handlers) : std::make_shared<List>();
        next->emplace_back(++lastId, std::move(handler));
        handlers = std::move(next);
        return lastId;
    }
    /// Removes the handler with this id; nothing when there is none.
    void Remove(int id) {
        if (!handlers) return;
        auto next = std::make_shared<List>(*handlers);
        if (std::erase_if(*next, [id](const auto& h) { return h.first == id; }) == 0) return;
        handlers = std::move(next);
    }
    /// Calls every handler in order with `args`.
    void Invoke(Args... args) const {
        if (!handlers) return;
        // Holding the list keeps it, and every handler in it, alive even if a handler replaces it.
        const std::shared_ptr<const List> current = handlers;
        for (const auto& [id, handler] : *current) handler(args...);
    }
    /// The number of handlers.
    int Count() const { return handlers ? static_cast<int>(handlers->size()) : 0; }

private:
    using List = std::vector<std::pair<int, Handler>>;
    std::shared_ptr<const List> handlers;
    int lastId = 0;
};

} // namespace Orvane::Helpers
