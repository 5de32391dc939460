#pragma once
// The hierarchy panel of the debug overlay: every object of the loaded scenes, active or not, in
// hierarchy order, each row in the look of its HierarchyHighlighter.
#include "engine/core/Math.h"
#include "experimental/debug/HierarchyHighlighter.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Orvane::Helpers {

/// One line of the panel: a scene heading (depth -1) or an object.
struct HierarchyRow {
    int depth = 0;             // 0 for a scene's roots
    std::string name;
    bool active = true;        // active in the hierarchy
    bool highlighted = false;  // a highlighter of its own or of an ancestor applies
    engine::Color text{1, 1, 1, 1};
    engine::Color background{0, 0, 0, 0};
    FontStyle style = FontStyle::Normal;
};

/// The panel's rows for every loaded scene. An object takes the look of its own highlighter, else
/// that of the nearest ancestor whose highlighter has HighlightChildren; an inactive object takes
/// the inactive set when Custom_Inactive_Colors is on, else the active look with faded text.
/// Objects without any highlighter keep the panel's plain look (white text, inactive ones grey).
std::vector<HierarchyRow> BuildHierarchyRows(engine::Engine& engine);

/// Draws the rows as a Dear ImGui window at the right edge (inside the overlay's frame).
void DrawHierarchyPanel(engine::Engine& engine);

} // namespace Orvane::Helpers
