#include "game/swarm/SwarmTypes.h"

void RegisterTrackTypes() {}
