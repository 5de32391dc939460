#pragma once
// A stack of idle instances with an allocator for when it runs dry: the named effects and sounds
// keep one per name so that scene objects are reused instead of cloned and destroyed.
#include "engine/core/Errors.h"

#include <functional>
#include <utility>
#include <vector>

namespace Orvane {

/// A last-in-first-out pool of idle T. Unbounded; it does not track the instances that are out.
/// Frame thread only.
template <class T> class RawPool {
public:
    /// Makes a new instance when the stack is empty; must be set.
    using Allocator = std::function<T()>;
    /// Runs on every instance pushed back, preallocated ones included; may be empty.
    using ReturnCallback = std::function<void(T&)>;

    /// Stores both callbacks, then allocates `preallocate` instances (none when ≤ 0) and pushes each,
    /// so `onReturnToPool` runs on them too. An empty allocator fails with ArgumentNull.
    RawPool(Allocator allocator, ReturnCallback onReturnToPool = {}, int preallocate = 0)
        : allocator(std::move(allocator)), onReturnToPool(std::move(onReturnToPool)) {
        // Fail here rather than at the first Pop on an empty stack, far from the mistake.
        if (!this->allocator) throw engine::ArgumentNull("allocator");
        for (int i = 0; i < preallocate; ++i) Push(this->allocator());
    }

    /// The most recently pushed idle instance, or a new one from the allocator (which does not pass
    /// through onReturnToPool). The caller owns it until it pushes it back.
    T Pop() {
        if (instances.empty()) return allocator();
        T top = std::move(instances.back());
        instances.pop_back();
        return top;
    }

    /// Runs onReturnToPool on `instance`, then puts it on top. Not checked for being idle already:
    /// push each popped instance once.
    void Push(T instance) {
        if (onReturnToPool) onReturnToPool(instance);
        instances.push_back(std::move(instance));
    }

    /// The number of idle instances.
    int Count() const { return static_cast<int>(instances.size()); }

private:
    std::vector<T> instances; // the top of the stack is the back
    Allocator allocator;
    ReturnCallback onReturnToPool;
};

} // namespace Orvane
