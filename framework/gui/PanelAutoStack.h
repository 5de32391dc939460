#pragma once
// Renumbers the drawing depths of a hierarchy of widget panels and widgets in hierarchy order,
// so a screen's elements stack as they are laid out in the scene.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Orvane::GUI {

/// Gives the panels and widgets below its object consecutive depths after its own, pre-order.
class PanelAutoStack : public engine::Component {
public:
    /// Renumber before the first frame.
    bool restackOnStart = true;
    /// First depth when the own object is neither a panel nor a widget.
    int startFromWhenNoWidget = 0;
    /// Step between consecutive depths.
    int increment = 1;

    /// Renumbers now: the own object keeps its depth, every panel or widget below it (inactive
    /// ones too) takes the next number in pre-order; other objects take none.
    void Restack();

    void Start() override;

private:
    int GetDepth(const engine::Transform& t) const;
    bool SetDepth(const engine::Transform& t, int depth) const;
    void Visit(const engine::Transform& t, int& current) const;
};

} // namespace Orvane::GUI
