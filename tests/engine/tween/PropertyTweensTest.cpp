/*
 * Tests tweens of alpha and field of view on any object that exposes the property either as a
 * public field or as a getter with a setter. Small local types cover both forms under the bare
 * tween fixture, then real UI components repeat the fades inside an engine. Both parts also
 * destroy a target midway and expect its tween to end without an error.
 */
#include "engine/tween/PropertyTweens.h"

#include "EngineFixture.h"
#include "TweenFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

#include <memory>

namespace engine::testing {
namespace {

// Stand-ins for the UI and render components: the two ways a property can be exposed.
struct FieldGroup : Object {
    float alpha = 1;
};
// The getter shares its name with the field form, so the tween has to tell a callable `alpha` from
// a plain one.
struct AccessorPanel : Object {
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
    float a = 0;
};
struct FieldCamera : Object {
    float fieldOfView = 60;
};
struct AccessorCamera : Object {
    float fieldOfView() const { return f; }
    void SetFieldOfView(float v) { f = v; }
    float f = 60;
};
// Has neither form of `alpha`, so it serves as the type that must be refused.
struct NoAlpha : Object {
    float opacity = 1;
};
// Yields false only if TweenAlpha rejects the type in its declaration; an error inside its body
// would stop the build instead.
template <class T> concept Fadeable = requires(T& t) { TweenAlpha(t, 1.0f, 1.0f); };
static_assert(Fadeable<FieldGroup> && Fadeable<AccessorPanel> && !Fadeable<NoAlpha>);

using PropertyTweensTest = TweenFixture;

TEST_F(PropertyTweensTest, AlphaAndFieldOfViewTweenThroughFieldsOrAccessors) {
    FieldGroup group;
    AccessorPanel panel;
    FieldCamera camA;
    AccessorCamera camB;
    TweenAlpha(group, 0, 1).SetEase(Ease::Linear);
    TweenAlpha(panel, 1, 1).SetEase(Ease::Linear);
    TweenFieldOfView(camA, 75, 1).SetEase(Ease::Linear);
    TweenFieldOfView(camB, 40, 1).SetEase(Ease::Linear);
    // Two frames reach the middle of each one-second tween: 60 to 75 gives 67.5, and 60 to 40
    // gives 50.
    Run(2);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(camA.fieldOfView, 67.5f);
    EXPECT_FLOAT_EQ(camB.fieldOfView(), 50);
}

TEST_F(PropertyTweensTest, AFadeOfADestroyedElementEndsQuietly) {
    // Held by pointer so that it can be destroyed while the fade is still running.
    auto panel = std::make_unique<AccessorPanel>();
    Tween fade = TweenAlpha(*panel, 1, 1);
    Run();
    panel.reset();
    Run();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

using UIFadeTest = EngineFixture;

TEST_F(UIFadeTest, CanvasGroupAndPanelFadeOnTheirObjects) {
    auto& screen = Make("Screen");
    auto& group = screen.AddComponent<CanvasGroup>();
    auto& panel = Make("Panel").AddComponent<UIPanel>();
    panel.SetAlpha(0);
    Tween a = TweenAlpha(group, 0, 1).SetEase(Ease::Linear);
    Tween b = TweenAlpha(panel, 1, 2).SetEase(Ease::Linear);
    // Half a second passes: the one-second fade is at 0.5 and the two-second fade at 0.25.
    Step(2);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.25f);
    // `group` goes away with its object, so only the tween handle is used for it afterwards.
    Destroy(screen);
    Step(2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive()); // the panel's own fade goes on
    EXPECT_FLOAT_EQ(panel.alpha(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace engine::testing
