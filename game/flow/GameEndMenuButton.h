#pragma once
// GameEndMenuButton: the end screen's button back to the main menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameEndController;

/// On a widget button (UIButton): each click calls `endScreen`'s ToMainMenu.
class GameEndMenuButton : public engine::Component {
public:
    /// The end screen to leave (scene data).
    engine::Ref<GameEndController> endScreen;

    /// Listens to the button's clicks. InvalidOperation when `endScreen` is not set.
    void Start() override;
};
