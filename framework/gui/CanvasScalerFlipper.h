#pragma once
// Keeps a screen-size canvas scaler matching the reference side that fits: the reference height on
// screens wider than the reference layout (in proportion), the reference width on the others.
#include "engine/core/Component.h"

/// Sets the CanvasScaler's matchWidthOrHeight on its object before the first frame, and every
/// frame when `adjustEveryFrame` is set. Only scalers that scale with the screen size are touched.
class CanvasScalerFlipper : public engine::Component {
public:
    /// Re-apply every frame (for screens that change size or orientation).
    bool adjustEveryFrame = false;

    void Start() override;
    void Update() override;

private:
    void UpdateValue();
};
