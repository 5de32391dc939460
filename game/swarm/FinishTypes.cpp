#include "game/swarm/SwarmTypes.h"

void RegisterFinishTypes() {}
