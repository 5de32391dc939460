// The feel's play-screen interface on the SwarmDemo track at its start, on windows of other shapes
// than the 540 x 960 design: two phones narrower than 9:16, the default 720 x 1280 and a landscape
// window. The progress bar, the pause button, the ball count and the drag hint each keep inside
// the window by a margin and off each other, every text of theirs is drawn inside its element (as
// the interface's record of what it drew says) with its ink there, and the first gates show. The
// pictures stay in the build folder as feel-layout-<W>x<H>.png.
#include "FeelRun.h"

#include "engine/render/Overlay2D.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using feel_test::FeelRun;
using testing_support::Dark;
using testing_support::White;

bool Inside(const engine::Rect& r, const engine::Rect& outer, float margin = 0) {
    const float slack = 0.5f;
    return r.x >= outer.x + margin - slack && r.y >= outer.y + margin - slack &&
           r.x + r.width <= outer.x + outer.width - margin + slack && r.y + r.height <= outer.y + outer.height - margin + slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Window {
    glm::ivec2 size;
};

// Test names and failures show the size, not the struct's bytes.
std::string NameOf(const Window& w) { return std::to_string(w.size.x) + "x" + std::to_string(w.size.y); }
void PrintTo(const Window& w, std::ostream* os) { *os << NameOf(w); }

class FeelHudLayout : public ::testing::TestWithParam<Window> {};

TEST_P(FeelHudLayout, TheStartKeepsEveryItemInsideTheWindowAndOffTheOthers) {
    const glm::ivec2 size = GetParam().size;
    const std::string name = NameOf(GetParam());
    const std::string prefs = testkit::BuildPath("feel_layout_" + name + ".sqlite3");
    std::remove(prefs.c_str());
    FeelRun run(prefs, size);
    run.Step(20);
    const testkit::Shot shot = run.Shot("feel-layout-" + name + ".png");
    ASSERT_TRUE(testing_support::NotOneColour(shot.image)) << shot.path;
    const engine::Rect window{0, 0, float(size.x), float(size.y)};
    const float margin = std::max(4.0f, std::round(0.015f * std::min(size.x, size.y)));

    const std::vector<const char*> items = {"FeelHud/Progress", "FeelHud/Pause/Button", "FeelHud/SwarmCount/Pill", "FeelHud/DragHint"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Rect a = run.ScreenRect(items[i]);
        EXPECT_TRUE(Inside(a, window, margin)) << items[i] << " inside the window";
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(Overlap(a, run.ScreenRect(items[j]))) << items[i] << " over " << items[j];
    }

    engine::Overlay2D overlay;
    std::vector<engine::DrawnText> drawn;
    engine::DrawUI(run.engine(), overlay, &drawn);
    struct Label {
        const char* path;
        testing_support::Tone ink;
    };
    for (const Label& label : {Label{"FeelHud/Progress/Current/Label", Dark(90)}, Label{"FeelHud/Progress/Next/Label", White()},
                               Label{"FeelHud/Pause/Button/Label", White()}, Label{"FeelHud/SwarmCount/Pill/Label", White()},
                               Label{"FeelHud/DragHint/Label/Text", White()}}) {
        SCOPED_TRACE(label.path);
        const engine::GameObject* element = run.Find(label.path);
        ASSERT_NE(element, nullptr);
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const engine::DrawnText& d) { return d.element.Get() == element; });
        ASSERT_NE(it, drawn.end()) << "drawn";
        EXPECT_TRUE(Inside(it->box, engine::UILayout::ScreenRectOf(*element))) << "\"" << it->text << "\" inside its element";
        EXPECT_TRUE(Inside(it->box, window, margin)) << "\"" << it->text << "\" inside the window";
        EXPECT_TRUE(testing_support::Shows(shot.image, testing_support::RegionOf(it->box), label.ink, 0.01f, 0.9f)) << "its ink";
    }
    testkit::ExpectNextGatesShown(run, shot);
}

INSTANTIATE_TEST_SUITE_P(Windows, FeelHudLayout,
                         ::testing::Values(Window{{360, 780}}, Window{{591, 1280}}, Window{{720, 1280}}, Window{{1280, 720}}),
                         [](const auto& info) { return NameOf(info.param); });

} // namespace
