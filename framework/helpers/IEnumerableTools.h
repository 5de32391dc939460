#pragma once
// Operations on any sequence: random picks with the engine's seeded generator, lazy selections
// and taps, and wrapped indexing.
#include "engine/core/Errors.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvane::Helpers {

namespace detail {
// Counting and stepping through any range, sized or not, with or without a separate sentinel type;
// stands in for ranges::distance and ranges::next, which not every standard library has yet.
template <class R> std::ptrdiff_t Count(const R& r) {
    if constexpr (std::ranges::sized_range<const R>) {
        return static_cast<std::ptrdiff_t>(std::ranges::size(r));
    } else {
        std::ptrdiff_t n = 0;
        for (auto it = std::ranges::begin(r); it != std::ranges::end(r); ++it) ++n;
        return n;
    }
}
template <class R> auto Nth(const R& r, std::ptrdiff_t n) {
    auto it = std::ranges::begin(r);
    if constexpr (std::ranges::random_access_range<const R>) {
        return it + n;
    } else {
        while (n-- > 0) ++it;
        return it;
    }
}
} // namespace detail

/// A lazily evaluated random selection over a list: one the caller keeps alive, or one handed in as
/// a temporary, which the selection keeps. Every pass (every begin()) counts the list again, draws a new sort value in [0, count) per element, orders the
/// elements by it with a stable sort and yields the first `elementsCount`.
template <class List> class RandomElements {
public:
    using value_type = std::ranges::range_value_t<List>;

    /// One pass over a selection drawn when the pass began.
    class iterator {
    public:
        using value_type = RandomElements::value_type;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        const value_type& operator*() const { return (*items)[index]; }
        iterator& operator++() { ++index; return *this; }
        void operator++(int) { ++index; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.index >= it.items->size(); }

    private:
        friend class RandomElements;
        iterator(std::shared_ptr<const std::vector<value_type>> drawn) : items(std::move(drawn)) {}
        std::shared_ptr<const std::vector<value_type>> items;
        std::size_t index = 0;
    };

    /// `list` must outlive the selection.
    RandomElements(const List& list, int elementsCount) : list(&list), elementsCount(elementsCount) {}
    /// Over a list the selection keeps alive itself.
    RandomElements(std::shared_ptr<const List> owned, int elementsCount)
        : owned(std::move(owned)), list(this->owned.get()), elementsCount(elementsCount) {}

    /// Starts a pass: draws the sort values now.
    iterator begin() const { return iterator(Draw()); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<const std::vector<value_type>> Draw() const {
        const int count = static_cast<int>(detail::Count(*list));
        std::vector<std::pair<int, const value_type*>> keyed;
        keyed.reserve(count);
        // Drawn in source order, one per element, before any sorting.
        for (const auto& element : *list) keyed.emplace_back(engine::Random::Range(0, count), &element);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto drawn = std::make_shared<std::vector<value_type>>();
        for (int i = 0; i < count && i < elementsCount; ++i) drawn->push_back(*keyed[i].second);
        return drawn;
    }

    std::shared_ptr<const List> owned; // set when the list was handed in as a temporary
    const List* list;
    int elementsCount;
};

/// A lazily evaluated sequence that calls an action with each element of a source (kept alive by
/// the caller, or by the sequence when handed in as a temporary) as the pass reaches it, then
/// yields it. Every pass calls the action again.
template <class Source, class Action> class DoSequence {
public:
    using base_iterator = std::ranges::iterator_t<const Source>;
    using value_type = std::ranges::range_value_t<Source>;

    class iterator {
    public:
        using value_type = DoSequence::value_type;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        decltype(auto) operator*() const { return *current; }
        iterator& operator++() {
            ++current;
            Visit();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.current == it.last; }

    private:
        friend class DoSequence;
        iterator(base_iterator first, std::ranges::sentinel_t<const Source> end, const Action* action)
            : current(first), last(end), action(action) {
            Visit();
        }
        void Visit() {
            if (current == last || !action) return;
            // An empty std::function (or a null function pointer) means no action.
            if constexpr (std::is_constructible_v<bool, const Action&>) {
                if (!static_cast<bool>(*action)) return;
            }
            (*action)(*current);
        }
        base_iterator current{};
        std::ranges::sentinel_t<const Source> last{};
        const Action* action = nullptr;
    };

    DoSequence(const Source& source, Action action) : source(&source), action(std::move(action)) {}
    /// Over a source the sequence keeps alive itself.
    DoSequence(std::shared_ptr<const Source> owned, Action action)
        : owned(std::move(owned)), source(this->owned.get()), action(std::move(action)) {}
    /// Starts a pass; the action runs for the first element now.
    iterator begin() const { return iterator(std::ranges::begin(*source), std::ranges::end(*source), &action); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<const Source> owned; // set when the source was handed in as a temporary
    const Source* source;
    Action action;
};

/// Sequence tools; every element type, every container.
class IEnumerableTools {
public:
    IEnumerableTools() = delete;

    /// An element at a random index in [0, count) from the engine's generator. An empty sequence
    /// fails with ArgumentOutOfRange.
    template <std::ranges::forward_range R> static std::ranges::range_value_t<R> GetRandomElement(const R& source) {
        const auto count = detail::Count(source);
        if (count == 0) throw engine::ArgumentOutOfRange("source", "The sequence is empty");
        return *detail::Nth(source, engine::Random::Range(0, static_cast<int>(count)));
    }

    /// The first `elementsCount` elements of `list` in a random order, drawn anew on every pass
    /// (see RandomElements). Not a uniform shuffle: equal sort values keep the source order.
    /// A list handed in as a temporary is moved into the selection, which keeps it.
    template <class L>
        requires std::ranges::forward_range<std::remove_cvref_t<L>>
    static RandomElements<std::remove_cvref_t<L>> GetRandomElements(L&& list, int elementsCount) {
        using List = std::remove_cvref_t<L>;
        if constexpr (std::is_lvalue_reference_v<L>) return RandomElements<List>(list, elementsCount);
        else return RandomElements<List>(std::make_shared<const List>(std::forward<L>(list)), elementsCount);
    }

    /// A lazy sequence that calls `action` (when set) with each element as a pass reaches it. A
    /// source handed in as a temporary is moved into the sequence, which keeps it.
    template <class S, class Action>
        requires std::ranges::forward_range<std::remove_cvref_t<S>>
    static DoSequence<std::remove_cvref_t<S>, std::decay_t<Action>> Do(S&& enumerable, Action&& action) {
        using Source = std::remove_cvref_t<S>;
        using Result = DoSequence<Source, std::decay_t<Action>>;
        if constexpr (std::is_lvalue_reference_v<S>) return Result(enumerable, std::forward<Action>(action));
        else return Result(std::make_shared<const Source>(std::forward<S>(enumerable)), std::forward<Action>(action));
    }

    /// Calls `action` with each element at once, in order; nothing when `action` is empty.
    template <std::ranges::input_range R>
    static void ForEach(const R& enumerable,
                        const std::type_identity_t<std::function<void(const std::ranges::range_value_t<R>&)>>& action) {
        if (!action) return;
        for (const auto& element : enumerable) action(element);
    }

    /// The index in [0, n) congruent to `i` modulo the element count n; `i` itself when n is 0.
    template <std::ranges::forward_range R> static int GetWrappedIndex(const R& enumerable, int i) {
        const int n = static_cast<int>(detail::Count(enumerable));
        if (n == 0) return i;
        if (i >= 0) return i % n;
        return (n + i % n) % n;
    }

    /// The element at GetWrappedIndex(enumerable, i). An empty sequence fails with ArgumentOutOfRange.
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> GetWrappedElement(const R& enumerable, int i) {
        if (std::ranges::empty(enumerable)) throw engine::ArgumentOutOfRange("enumerable", "The sequence is empty");
        return *detail::Nth(enumerable, GetWrappedIndex(enumerable, i));
    }
};

} // namespace Orvane::Helpers
