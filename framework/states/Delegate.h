#pragma once
// Delegate: a multicast callable. Callables are combined into it and removed again by equality;
// raising it calls them in the order they were combined.
#include "framework/messaging/BoundCallable.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orvane {

/// Callables taking `Args...`, called in combination order. The list is never changed in place:
/// a raise keeps the list it started with, so a handler that combines or removes handlers
/// changes only later raises. Main thread only.
template <class... Args> class Delegate {
public:
    using Callable = BoundCallable<Args...>;

    /// No callables: raising does nothing.
    Delegate() = default;
    /// Exactly `callable` (none gives an empty delegate).
    Delegate(Callable callable) {
        if (callable) list_ = std::make_shared<const List>(List{std::move(callable)});
    }

    /// Appends `callable`; none is ignored. The same callable may be combined more than once.
    Delegate& operator+=(Callable callable) {
        if (!callable) return *this;
        auto list = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        list->push_back(std::move(callable));
        list_ = std::move(list);
        return *this;
    }
    /// Removes the last callable equal to `callable`; nothing when there is none.
    Delegate& operator-=(const Callable& callable) {
        if (!list_) return *this;
        for (auto i = list_->size(); i-- > 0;) {
            if (!((*list_)[i] == callable)) continue;
            auto list = std::make_shared<List>(*list_);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = list->empty() ? nullptr : std::shared_ptr<const List>(std::move(list));
            return *this;
        }
        return *this;
    }

    /// Calls every callable in order; a failure ends the raise and reaches the caller.
    void operator()(Args... args) const {
        auto list = list_;  // the snapshot outlives whatever the handlers do to this delegate
        if (!list) return;
        for (const Callable& c : *list) c(args...);
    }

    /// The number of combined callables.
    int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }

    /// A callable that does nothing, shared by every delegate of this signature.
    static const Callable& DoNothing() {
        static const Callable nothing = [](Args...) {};
        return nothing;
    }

private:
    using List = std::vector<Callable>;
    std::shared_ptr<const List> list_;
};

} // namespace Orvane
