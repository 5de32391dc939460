#include "framework/gui/CanvasScalerFlipper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

void CanvasScalerFlipper::Start() { UpdateValue(); }

void CanvasScalerFlipper::Update() {
    if (adjustEveryFrame) UpdateValue();
}

void CanvasScalerFlipper::UpdateValue() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler || scaler->uiScaleMode != engine::CanvasScaler::ScaleMode::ScaleWithScreenSize) return;
    glm::vec2 screen = engine::UILayout::ScreenSize(engine());
    float referenceRatio = scaler->referenceResolution.y / scaler->referenceResolution.x;
    float screenRatio = screen.y / screen.x;
    // Equal proportions keep the width: only a screen strictly wider than the reference keeps the height.
    scaler->matchWidthOrHeight = referenceRatio > screenRatio ? 1.0f : 0.0f;
}
