#pragma once
// Level: a data asset with nothing in it, kept so level data may name it.
#include "engine/core/Component.h"

/// Declares nothing; no part of the game reads it.
class Level : public engine::Component {};
