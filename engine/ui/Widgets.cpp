/*
 * Computes a panel's opacity through the panels above it and lays out a grid's children.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InterfaceParts.h"

namespace engine {

UIPanel::UIPanel() { AddInterfacePart(*this); }

UIPanel::~UIPanel() { RemoveInterfacePart(*this); }

float UIPanel::finalAlpha() const {
    float a = alpha_;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<UIPanel>()) a *= p->alpha_;
    return a;
}

void UIGrid::Reposition() {
    int index = 0;
    for (Transform* child : transform().children()) {
        if (hideInactive && !child->gameObject().activeSelf()) continue;
        auto* rect = child->gameObject().GetComponent<UIRect>();
        if (!rect) continue;
        int line = maxPerLine > 0 ? index / maxPerLine : 0;
        int cell = maxPerLine > 0 ? index % maxPerLine : index;
        Vector2 offset = arrangement == Arrangement::Horizontal ? Vector2(cell * cellWidth, line * cellHeight)
                                                                : Vector2(line * cellWidth, cell * cellHeight);
        // Children are placed relative to the grid's pivot point: anchors collapse onto it.
        auto* own = gameObject().GetComponent<UIRect>();
        Vector2 at = own ? own->pivot : Vector2(0.5f);
        // With both anchors equal, the child's size is its sizeDelta alone, whatever the grid's
        // size.
        rect->anchorMin = rect->anchorMax = at;
        rect->anchoredPosition = offset;
        // Skipped children do not get here, so they leave no empty cell.
        ++index;
    }
}

} // namespace engine
