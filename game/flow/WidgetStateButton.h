#pragma once
// WidgetStateButton: a widget-toolkit button that switches the game state behind the fade masks.
#include "engine/core/Component.h"

/// On a UIButton with a SwitchToStateMasked beside it: each click runs that action (after its
/// delay), as a canvas Button would. The screens of this game are widget screens; the stock state
/// button listens to canvas buttons only.
class WidgetStateButton : public engine::Component {
public:
    /// Listens to the UIButton's clicks. InvalidOperation without a SwitchToStateMasked.
    void Start() override;
};
