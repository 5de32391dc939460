/*
 * Checks a bare last-in first-out pool driven by two callbacks, one that makes an instance and one
 * that runs whenever an instance is pushed, including during preallocation. Numbered instances and
 * a record of returns let the tests follow each one through.
 */
#include "framework/effects/RawPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Orvane::RawPool;

// Instances are numbered in the order the allocator made them; returns are recorded.
struct Fixture {
    int made = 0;
    std::vector<int> returned;
    RawPool<int> Make(int preallocate) {
        // Both callbacks hold this, so the fixture must outlive the pool and stay where it is; the
        // tests declare it first.
        return RawPool<int>([this] { return ++made; }, [this](int& i) { returned.push_back(i); }, preallocate);
    }
};

TEST(RawPool, PopOnEmptyAllocatesWithoutTheReturnCallback) {
    Fixture f;
    RawPool<int> pool = f.Make(0);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.Pop(), 1);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(f.returned.empty());
}

TEST(RawPool, PreallocatedInstancesPassThroughPushAndPopLastFirst) {
    Fixture f;
    RawPool<int> pool = f.Make(3);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(f.returned, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pool.Pop(), 3);
    EXPECT_EQ(pool.Pop(), 2);
    // The pool goes from 1 to 1, 3 here, so the pops below give 3, then 1, then the newly made 4.
    pool.Push(3);
    EXPECT_EQ(f.returned.back(), 3);
    EXPECT_EQ(pool.Pop(), 3) << "the most recently returned is on top";
    EXPECT_EQ(pool.Pop(), 1);
    EXPECT_EQ(pool.Pop(), 4) << "empty again: a new one";
    EXPECT_EQ(f.made, 4);
}

TEST(RawPool, NegativePreallocateMakesNothingAndTheCallbackMayBeEmpty) {
    int made = 0;
    // A move-only type, so the pool must move instances in and out without copying. The empty
    // callback is simply skipped on Push.
    RawPool<std::unique_ptr<int>> pool([&] { return std::make_unique<int>(++made); }, {}, -2);
    EXPECT_EQ(made, 0);
    auto a = pool.Pop();
    pool.Push(std::move(a));
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(*pool.Pop(), 1);
}

TEST(RawPool, EmptyAllocatorIsRefused) {
    EXPECT_THROW(RawPool<int>({}, {}, 0), engine::ArgumentNull);
}

} // namespace
