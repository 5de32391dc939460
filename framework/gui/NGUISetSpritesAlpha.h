#pragma once
// Gives every widget sprite below an object one alpha when the screen starts.
#include "engine/core/Component.h"

/// Before its first frame, sets the alpha of every UI2DSprite, then every UISprite, on its object
/// and its active descendants to `target`. Inactive subtrees are left alone.
class NGUISetSpritesAlpha : public engine::Component {
public:
    /// The alpha to apply, 0..1.
    float target = 1;

    void Start() override;
};
