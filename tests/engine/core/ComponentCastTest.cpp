// GetComponent answers from remembered casts: the answers must stay those of dynamic_cast for
// bases, interfaces reached sideways, types that are not a match, and more types than the table holds.
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using engine::Component;
using engine::GameObject;

// An interface beside Component, as the game's ball behaviours have one.
struct IProbe {
    // Being polymorphic lets dynamic_cast reach this interface from a Component, though neither
    // type derives from the other.
    virtual ~IProbe() = default;
    virtual int Mark() const = 0;
};
struct Plain : Component {};
struct Probe : Component, IProbe {
    int mark = 7;
    int Mark() const override { return mark; }
};
// Extra bases shift the interface to a different offset than in Probe.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};
// IProbe comes after Padding here, so the distance from the Component part to the interface
// differs from Probe. A remembered offset is right only for the exact type it was learned from.
struct ShiftedProbe : Component, Padding, IProbe {
    int Mark() const override { return 11; }
};
// Adds nothing, but is a type of its own at run time, so it must be found both as Probe and as
// IProbe.
struct DerivedProbe : Probe {};

template <int I> struct Many : Component, IProbe {
    int Mark() const override { return I; }
};

// The reference answer: a plain dynamic_cast with nothing remembered.
template <class T> T* Slow(Component* c) { return dynamic_cast<T*>(c); }

class ComponentCast : public ::testing::Test {
protected:
    testing_support::TestContext ctx;
};

TEST_F(ComponentCast, RepeatedLookupsGiveWhatDynamicCastGives) {
    GameObject& a = ctx.scene().CreateObject("A");
    a.AddComponent<Plain>();
    auto& shifted = a.AddComponent<ShiftedProbe>();
    a.AddComponent<Probe>();
    GameObject& b = ctx.scene().CreateObject("B");
    auto& derived = b.AddComponent<DerivedProbe>();
    derived.mark = 3;
    a.AddComponent<DerivedProbe>();
    // The first round meets each pair of types fresh and later rounds can use the remembered
    // result. Both must give the same answers, including the misses.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Plain was added first but has no IProbe, so the search passes over it and stops at the
        // ShiftedProbe. The expected pointer is the interface part, not the start of the object.
        ASSERT_EQ(a.GetComponent<IProbe>(), static_cast<IProbe*>(&shifted));
        EXPECT_EQ(a.GetComponent<IProbe>()->Mark(), 11);
        EXPECT_EQ(b.GetComponent<IProbe>()->Mark(), 3);
        EXPECT_EQ(b.GetComponent<Probe>(), &derived);
        EXPECT_EQ(a.GetComponent<Padding>(), static_cast<Padding*>(&shifted));
        EXPECT_EQ(b.GetComponent<Plain>(), nullptr);
        EXPECT_EQ(b.GetComponent<ShiftedProbe>(), nullptr);
        // ShiftedProbe, Probe and DerivedProbe carry the interface; only the last two are also a
        // Probe.
        EXPECT_EQ(a.GetComponents<IProbe>().size(), 3u);
        EXPECT_EQ(a.GetComponents<Probe>().size(), 2u);
        for (const auto& c : a.components()) {
            EXPECT_EQ(engine::ComponentCast<IProbe>(c.get()), Slow<IProbe>(c.get()));
            EXPECT_EQ(engine::ComponentCast<Probe>(c.get()), Slow<Probe>(c.get()));
        }
    }
    EXPECT_EQ(engine::ComponentCast<IProbe>(nullptr), nullptr);
}

// The comma fold runs from left to right, so components are added in the order 0, 1, 2 and so on.
// The check of Mark against the index depends on that.
template <int... I> void AddMany(GameObject& o, std::integer_sequence<int, I...>) { (o.AddComponent<Many<I>>(), ...); }

TEST_F(ComponentCast, MoreTypesThanTheTableHoldsStillCastRight) {
    GameObject& o = ctx.scene().CreateObject("Many");
    // Eight more types than the table has room for, so some casts must work without an entry. The
    // size follows the constant, which keeps the test meaningful if the table grows.
    constexpr int TYPES = engine::COMPONENT_CAST_TYPES + 8;
    AddMany(o, std::make_integer_sequence<int, TYPES>{});
    for (int round = 0; round < 2; ++round) {
        auto found = o.GetComponents<IProbe>();
        ASSERT_EQ(found.size(), std::size_t(TYPES));
        for (int i = 0; i < TYPES; ++i) EXPECT_EQ(found[static_cast<std::size_t>(i)]->Mark(), i);
        // A miss has to be right for every one of these types too, with or without room in the
        // table.
        EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    }
}

} // namespace
