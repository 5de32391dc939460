/*
 * Renumbers depths by walking the hierarchy parent first, with one running counter shared by
 * reference through the recursion. The counter starts at the root's own depth, so the root is
 * rewritten with the value it had.
 */
#include "framework/gui/PanelAutoStack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

namespace Orvane::GUI {

void PanelAutoStack::Start() {
    if (restackOnStart) Restack();
}

int PanelAutoStack::GetDepth(const engine::Transform& t) const {
    // The panel wins when an object has both, while SetDepth writes the same number to both.
    if (auto* panel = t.gameObject().GetComponent<engine::UIPanel>()) return panel->depth;
    if (auto* widget = t.gameObject().GetComponent<engine::UIWidget>()) return widget->depth;
    return startFromWhenNoWidget;
}

bool PanelAutoStack::SetDepth(const engine::Transform& t, int depth) const {
    auto* panel = t.gameObject().GetComponent<engine::UIPanel>();
    auto* widget = t.gameObject().GetComponent<engine::UIWidget>();
    if (panel) panel->depth = depth;
    if (widget) widget->depth = depth;
    return panel || widget;
}

void PanelAutoStack::Visit(const engine::Transform& t, int& current) const {
    // Plain objects use up no number. With a root at 10 and increment 1, its first child gets 11,
    // that child's child 12 and the second child 13.
    if (SetDepth(t, current)) current += increment;
    // Copy the child list: it is not changed here, but a copy keeps the walk safe regardless.
    const std::vector<engine::Transform*> children = t.children();
    for (engine::Transform* child : children) Visit(*child, current);
}

void PanelAutoStack::Restack() {
    int current = GetDepth(transform());
    Visit(transform(), current);
}

} // namespace Orvane::GUI
