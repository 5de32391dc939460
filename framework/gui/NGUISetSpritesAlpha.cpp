/*
 * Applies one alpha to two sprite types in separate passes, once at start, so sprites added later
 * keep their own alpha.
 */
#include "framework/gui/NGUISetSpritesAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

void NGUISetSpritesAlpha::Start() {
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::UI2DSprite>()) sprite->SetAlpha(target);
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::UISprite>()) sprite->SetAlpha(target);
}
