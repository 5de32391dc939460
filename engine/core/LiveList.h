#pragma once
// LiveList: the objects of one kind alive right now, for the few kinds looked through several
// times a frame (cameras, interface parts), where a walk over every object of the scenes would
// pass over a whole swarm of balls each time.
#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

/// Objects added as they are made and removed as they are destroyed, in the order made.
template <class T>
class LiveList {
public:
    /// Counts `object` (just made).
    void Add(T& object) { items_.emplace_back(&object); }
    /// Stops counting `object` (being destroyed); searched from the back, since the newest
    /// are usually the first to go (a screen unloaded, a popup closed).
    void Remove(const T& object) {
        const ObjectId id = object.Id();
        auto it = std::find_if(items_.rbegin(), items_.rend(), [&](const Ref<T>& r) { return r.Id() == id; });
        if (it != items_.rend()) items_.erase(std::next(it).base());
    }
    /// Everything counted, in templates and on no object yet too.
    const std::vector<Ref<T>>& Items() const { return items_; }

private:
    std::vector<Ref<T>> items_;
};

} // namespace engine
