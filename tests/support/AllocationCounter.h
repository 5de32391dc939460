#pragma once
// Counts the allocations of a test program: include in exactly one file of a test executable
// (it replaces the global operator new), switch `counting` on around the code under test and
// read `allocations`. The address sanitizer keeps its own allocator, which a replacement would
// fight: there nothing is counted and COUNTED is false, so such tests skip themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace testing_support {
inline bool counting = false;
inline long allocations = 0;
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool COUNTED = false;
#else
inline constexpr bool COUNTED = true;
#endif
} // namespace testing_support

#ifndef __SANITIZE_ADDRESS__
// None inlined: g++ would otherwise see free() or operator delete meet a pointer from malloc or
// operator new at each new and delete of the program, and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (testing_support::counting) ++testing_support::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using testing_support::allocations;
using testing_support::counting;
using testing_support::COUNTED;

// Proves in every program that counts that the replacement is the one in use: a count of zero
// means nothing only if an allocation would have been seen.
TEST(AllocationCounter, SeesAnAllocation) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    allocations = 0;
    counting = true;
    auto p = std::make_unique<int>(7);
    counting = false;
    EXPECT_EQ(*p, 7);
    EXPECT_EQ(allocations, 1);
}
