#include "game/swarm/SwarmTypes.h"

void RegisterCameraTypes() {}
