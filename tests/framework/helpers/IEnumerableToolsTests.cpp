/*
 * Covers wrapped indexing, random picks and lazy sequences over lists. Random results are checked
 * by seeding the engine's generator, working out the expected draws, then seeding it again with
 * the same value and running the real call, so both sides must take their draws in the same order.
 * The lazy sequences do their work on each pass and not when they are made, so the tests watch
 * when draws and actions happen as well as what comes out.
 */
#include "framework/helpers/IEnumerableTools.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

using Orvane::Helpers::IEnumerableTools;

// Makes one full pass over the range, so calling it again on a lazy sequence repeats that
// sequence's draws or actions.
template <class R> std::vector<int> Collect(const R& range) {
    std::vector<int> out;
    for (const auto& v : range) out.push_back(v);
    return out;
}

// What GetRandomElements must yield on its first `passes` passes after InitState(seed): per pass,
// one draw in [0, n) per element in source order, then a stable sort by the draws.
std::vector<std::vector<int>> ExpectedPasses(const std::vector<int>& source, int count, std::uint64_t seed,
                                             int passes = 1) {
    engine::Random::InitState(seed);
    std::vector<std::vector<int>> out;
    // The generator is not seeded again between passes, so the second pass goes on from where the
    // first one stopped.
    for (int p = 0; p < passes; ++p) {
        std::vector<std::pair<int, int>> keyed;
        for (int v : source) keyed.emplace_back(engine::Random::Range(0, static_cast<int>(source.size())), v);
        // Equal draws are likely in so small a range, and stability keeps them in source order:
        // draws 2, 0, 2 for a, b, c give b, a, c.
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        out.emplace_back();
        // A count above the size stops at the end of the list, and a negative one yields nothing.
        for (int i = 0; i < count && i < static_cast<int>(keyed.size()); ++i) out.back().push_back(keyed[i].second);
    }
    return out;
}

TEST(IEnumerableTools, WrappedIndexForPositiveAndNegativeIndices) {
    struct Case {
        int n, i, expected;
    };
    // A negative index counts back from the end: −4 over 3 items leaves −1, and adding 3 gives 2.
    // With no items there is no size to wrap by, so the index comes back unchanged.
    const Case cases[] = {
        {3, 0, 0}, {3, 4, 1}, {3, -1, 2}, {3, -3, 0}, {3, -4, 2}, {3, -6, 0},
        {5, 12, 2}, {5, -5, 0}, {1, -7, 0}, {0, 7, 7}, {0, -2, -2},
    };
    for (const Case& c : cases) {
        std::vector<int> items(c.n);
        EXPECT_EQ(IEnumerableTools::GetWrappedIndex(items, c.i), c.expected) << "n=" << c.n << " i=" << c.i;
    }
    const std::list<std::string> names{"a", "b", "c", "d", "e"};
    // 12 mod 5 is 2, which is "c"; a std::list works although it has no random access.
    EXPECT_EQ(IEnumerableTools::GetWrappedElement(names, 12), "c");
    EXPECT_EQ(IEnumerableTools::GetWrappedElement(names, -5), "a");
    // An empty list has no element to return, so this throws where the index form just returns the
    // index.
    EXPECT_THROW(IEnumerableTools::GetWrappedElement(std::vector<int>{}, 0), engine::ArgumentOutOfRange);
}

TEST(IEnumerableTools, RandomElementUsesTheEngineGenerator) {
    const std::vector<int> items{10, 20, 30, 40, 50, 60, 70};
    engine::Random::InitState(99);
    std::vector<int> expected;
    for (int k = 0; k < 20; ++k) expected.push_back(items[engine::Random::Range(0, 7)]);
    // Back to the same seed, so each pick has to match one recorded draw from [0, 7) and use up no
    // more than that.
    engine::Random::InitState(99);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(IEnumerableTools::GetRandomElement(items), expected[k]);
    EXPECT_THROW(IEnumerableTools::GetRandomElement(std::vector<int>{}), engine::ArgumentOutOfRange);
}

TEST(IEnumerableTools, RandomElementsIsLazyAndDrawsAnewOnEveryPass) {
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    engine::Random::InitState(5);
    // Serves as a probe: had making the selection taken a draw, the generator would have moved on
    // and the later read would differ.
    const std::uint32_t firstBits = engine::Random::NextBits();
    engine::Random::InitState(5);
    auto selection = IEnumerableTools::GetRandomElements(items, 4);
    EXPECT_EQ(engine::Random::NextBits(), firstBits) << "making the selection draws nothing";

    const auto expected = ExpectedPasses(items, 4, 11, 2);
    ASSERT_NE(expected[0], expected[1]) << "pick a seed whose passes differ";
    // ExpectedPasses has used up two passes' worth of draws, so the generator is set back before
    // the real passes run.
    engine::Random::InitState(11);
    EXPECT_EQ(Collect(selection), expected[0]);
    EXPECT_EQ(Collect(selection), expected[1]);

    // The list is counted again on every pass.
    items.push_back(7);
    auto all = IEnumerableTools::GetRandomElements(items, 100);
    engine::Random::InitState(3);
    auto drawn = Collect(all);
    EXPECT_EQ(drawn, ExpectedPasses(items, 100, 3)[0]);
    // Once sorted, the result shows that a count above the size gives each element exactly once,
    // with no repeats to fill up.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(Collect(IEnumerableTools::GetRandomElements(items, 0)).empty());
    EXPECT_TRUE(Collect(IEnumerableTools::GetRandomElements(items, -3)).empty());
}

TEST(IEnumerableTools, DoCallsItsActionOnEveryPassAsElementsAreReached) {
    const std::vector<int> items{1, 2, 3};
    std::vector<std::string> trace;
    auto tapped = IEnumerableTools::Do(items, [&](int v) { trace.push_back("do " + std::to_string(v)); });
    EXPECT_TRUE(trace.empty()) << "lazy";
    for (int v : tapped) trace.push_back("got " + std::to_string(v));
    // The alternation shows that the action runs just before its own element is handed over, not
    // for the whole list up front.
    EXPECT_EQ(trace, (std::vector<std::string>{"do 1", "got 1", "do 2", "got 2", "do 3", "got 3"}));
    trace.clear();
    EXPECT_EQ(Collect(tapped), items);
    EXPECT_EQ(trace.size(), 3u) << "a new pass calls the action again";

    // An empty function is accepted, and the elements come through as they are.
    std::function<void(int)> none;
    EXPECT_EQ(Collect(IEnumerableTools::Do(items, none)), items);
}

// The natural call hands in a list made on the spot; a range-for keeps only the returned
// sequence alive, so the sequence must keep such a list alive itself.
TEST(IEnumerableTools, LazySequencesKeepAListHandedInAsATemporary) {
    const std::vector<std::string> names{"a list entry long enough to live on the heap 1",
                                         "a list entry long enough to live on the heap 2"};
    std::vector<std::string> seen;
    for (const std::string& s : IEnumerableTools::GetRandomElements(std::vector<std::string>(names), 5))
        seen.push_back(s);
    // No seed is set here, so the order can vary; names is already in sorted order, which makes
    // the two comparable.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, names);

    seen.clear();
    int calls = 0;
    for (const std::string& s : IEnumerableTools::Do(std::vector<std::string>(names), [&](const std::string&) { ++calls; }))
        seen.push_back(s);
    EXPECT_EQ(seen, names);
    EXPECT_EQ(calls, 2);
}

TEST(IEnumerableTools, ForEachRunsAtOnceAndToleratesAnEmptyAction) {
    std::vector<int> seen;
    IEnumerableTools::ForEach(std::list<int>{4, 5, 6}, [&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
    IEnumerableTools::ForEach(std::vector<int>{1}, nullptr);
    IEnumerableTools::ForEach(std::vector<int>{}, [&](const int& v) { seen.push_back(v); });
    // Still the three from the first call: neither the empty action nor the empty list adds
    // anything.
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
