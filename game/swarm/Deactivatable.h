#pragma once
// Deactivatable: marks an object for culling.
#include "engine/core/Component.h"

/// The CullingController switches this object off behind or far from the camera, and on again.
class Deactivatable : public engine::Component {};
