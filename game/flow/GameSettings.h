#pragma once
// GameSettings: the gameplay scene's settings asset, bound by its installer.
#include "engine/core/Component.h"

/// A data asset with no fields yet: the root component of a template (for example
/// "GameSettings") that the gameplay installer binds; no component asks for it today.
class GameSettings : public engine::Component {};
