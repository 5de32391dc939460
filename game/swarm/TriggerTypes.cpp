#include "game/swarm/SwarmTypes.h"

void RegisterTriggerTypes() {}
