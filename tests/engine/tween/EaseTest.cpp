/*
 * Checks the easing curves against worked numbers, their end points and their parameter rules,
 * then the conversion between curves and names. An EaseCurve joins an Ease with two numbers, whose
 * meaning depends on the ease: overshoot, amplitude or flash count, and period. EaseCurve::Of
 * supplies defaults for them, while braces set them directly. Scene data goes through the same
 * names, and a bad one becomes a reported problem instead of a changed value.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseData.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Kept by hand: an ease left out of this list is skipped by the end point and name tests without
// any failure.
constexpr Ease ALL_EASES[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,   Ease::InFlash,     Ease::OutFlash,   Ease::InOutFlash,
};

// One sample: evaluating `curve` at progress `t` should give `expected`.
struct Point {
    EaseCurve curve;
    float t;
    float expected; // worked out by hand from the curve's formula
};

TEST(EaseTest, ValuesAtChosenPointsMatchHandComputedNumbers) {
    // InOut curves join two half-size curves: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75
    // it is 1 - 2 * 0.25^2 = 0.875. For Flash the first number is the count: with 2, t = 0.25 is
    // halfway through the first flash, giving 0.5. InFlash squares that to 0.25 and OutFlash
    // mirrors it to 0.75.
    const Point points[] = {
        {EaseCurve::Of(Ease::Linear), 0.25f, 0.25f},
        {EaseCurve::Of(Ease::InQuad), 0.5f, 0.25f},
        {EaseCurve::Of(Ease::OutQuad), 0.5f, 0.75f},
        {EaseCurve::Of(Ease::InOutQuad), 0.25f, 0.125f},
        {EaseCurve::Of(Ease::InOutQuad), 0.75f, 0.875f},
        {EaseCurve::Of(Ease::InCubic), 0.5f, 0.125f},
        {EaseCurve::Of(Ease::OutCubic), 0.5f, 0.875f},
        {EaseCurve::Of(Ease::InOutCubic), 0.25f, 0.0625f},
        {EaseCurve::Of(Ease::InQuart), 0.5f, 0.0625f},
        {EaseCurve::Of(Ease::OutQuint), 0.5f, 0.96875f},
        {EaseCurve::Of(Ease::InSine), 0.5f, 0.2928932f},     // 1 - cos(pi/4)
        {EaseCurve::Of(Ease::OutSine), 0.5f, 0.7071068f},    // sin(pi/4)
        {EaseCurve::Of(Ease::InOutSine), 0.25f, 0.1464466f}, // (1 - cos(pi/4)) / 2
        {EaseCurve::Of(Ease::InExpo), 0.5f, 0.03125f},       // 2^-5
        {EaseCurve::Of(Ease::OutExpo), 0.5f, 0.96875f},
        {EaseCurve::Of(Ease::InOutExpo), 0.25f, 0.015625f},
        {EaseCurve::Of(Ease::InCirc), 0.5f, 0.1339746f},     // 1 - sqrt(0.75)
        {EaseCurve::Of(Ease::OutCirc), 0.5f, 0.8660254f},
        {EaseCurve::Of(Ease::InBack), 0.5f, -0.0876975f},    // 0.125 * 2.70158 - 0.25 * 1.70158
        {EaseCurve::Of(Ease::OutBack), 0.5f, 1.0876975f},
        {EaseCurve{Ease::OutBack, 0, 0}, 0.5f, 0.875f},      // no overshoot: out-cubic
        {EaseCurve::Of(Ease::OutBounce), 0.5f, 0.765625f},   // second hop: 7.5625 / 22^2 + 0.75
        {EaseCurve::Of(Ease::InBounce), 0.5f, 0.234375f},
        {EaseCurve::Of(Ease::OutElastic), 0.5f, 1.015625f},  // 1 + 2^-5 sin(5pi/6), period 0.3
        {EaseCurve::Of(Ease::InElastic), 0.5f, -0.015625f},
        {EaseCurve{Ease::OutElastic, 2, 0.4f}, 0.5f, 1.0541266f}, // 1 + 2 * 2^-5 sin(pi/3)
        {EaseCurve{Ease::Flash, 1, 0}, 0.25f, 0.25f},
        {EaseCurve{Ease::Flash, 2, 0}, 0.25f, 0.5f},
        {EaseCurve{Ease::Flash, 2, 0}, 0.75f, 0.5f},         // second flash runs back
        {EaseCurve{Ease::Flash, 3, 0}, 0.5f, 0.5f},
        {EaseCurve{Ease::InFlash, 2, 0}, 0.25f, 0.25f},
        {EaseCurve{Ease::OutFlash, 2, 0}, 0.25f, 0.75f},
        {EaseCurve{Ease::Flash, 1, 1}, 0.25f, 0.5f},         // period 1: time bent as sqrt(t)
        {EaseCurve{Ease::Flash, 1, -1}, 0.25f, 0.0625f},     // period -1: time bent as t^2
    };
    for (const Point& p : points) {
        // The expected values are rounded to about seven digits, hence a tolerance. The message
        // names the curve because all samples share this one check.
        EXPECT_NEAR(p.curve.Evaluate(p.t), p.expected, 1e-5f)
            << EaseName(p.curve.ease) << " at " << p.t << " (" << p.curve.overshootOrAmplitude << ", "
            << p.curve.period << ")";
    }
}

// The flash curves pass only because Of gives them a count that ends at one; an even count would
// end at zero.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsProgress) {
    for (Ease e : ALL_EASES) {
        EaseCurve c = EaseCurve::Of(e);
        EXPECT_FLOAT_EQ(c.Evaluate(0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(c.Evaluate(1), 1) << EaseName(e);
        // Progress outside 0 to 1 is clamped before it can matter: without that, InQuad at -3
        // would give 9.
        EXPECT_FLOAT_EQ(c.Evaluate(-3), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(c.Evaluate(7), 1) << EaseName(e);
    }
}

// Flashes alternate between rising and falling, so an odd count ends at 1 and an even count at 0.
TEST(EaseTest, FlashCountDecidesWhereTheCurveEnds) {
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_FLOAT_EQ((EaseCurve{Ease::Flash, 2, 0}.Evaluate(1)), 0);
    // A non-zero period bends time within the curve but leaves its end value alone.
    EXPECT_FLOAT_EQ((EaseCurve{Ease::InOutFlash, 4, 0.5f}.Evaluate(1)), 0);
    EXPECT_FLOAT_EQ((EaseCurve{Ease::Flash, 3, 0}.Evaluate(1)), 1);
    // A count below one still flashes once; a fractional count rounds.
    EXPECT_FLOAT_EQ((EaseCurve{Ease::Flash, 0, 0}.Evaluate(1)), 1);
    // 1.6 rounds to 2 flashes and ends at 0; cutting it down to 1 would end at 1.
    EXPECT_FLOAT_EQ((EaseCurve{Ease::Flash, 1.6f, 0}.Evaluate(1)), 0);
}

TEST(EaseTest, ElasticAmplitudeBelowOneIsTreatedAsOne) {
    // Inner points only, since every curve here gives 0 and 1 at the ends whatever its amplitude.
    for (float t : {0.1f, 0.37f, 0.8f}) {
        EXPECT_FLOAT_EQ((EaseCurve{Ease::OutElastic, 0.2f, 0.3f}.Evaluate(t)),
                        (EaseCurve{Ease::OutElastic, 1, 0.3f}.Evaluate(t)));
    }
}

TEST(EaseTest, NamesRoundTripExactly) {
    // The lookup returns an optional, so an unknown name fails this comparison as well as a wrong
    // one.
    for (Ease e : ALL_EASES) EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    EXPECT_EQ(EaseName(Ease::OutCubic), "OutCubic");
    // Matching is case-sensitive, and an unknown or empty name gives no value rather than a
    // default ease.
    EXPECT_FALSE(EaseFromName("outcubic").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

TEST(EaseTest, SceneDataNamesACurveAndABadNameIsReported) {
    DataProblems problems;
    // Carries where the value came from and the list that collects problems; Read adds to that
    // list.
    ReadContext ctx;
    ctx.file = "assets/scenes/Menu.json";
    ctx.problems = &problems;
    ctx.start = "/objects/0/components/2/ease";
    // Starts at a value different from the one read, so the first check proves that Read wrote to
    // it.
    Ease ease = Ease::OutCubic;
    FieldTraits<Ease>::Read(nlohmann::json("InOutBack"), ease, ctx);
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_TRUE(problems.empty());
    FieldTraits<Ease>::Read(nlohmann::json("outcubic"), ease, ctx);
    // Must stop the test on failure, because the next check indexes the first problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].ToString().find("\"outcubic\" is not one of Linear, InSine, OutSine"), std::string::npos)
        << problems[0].ToString();
    // A rejected name leaves the earlier value in place.
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_EQ(FieldTraits<Ease>::Write(Ease::OutFlash), nlohmann::json("OutFlash"));
}

} // namespace
} // namespace engine
