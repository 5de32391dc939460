/*
 * RetrievePins takes a snapshot of the pins and both counts read that list, so pins created later
 * are missing until it runs again.
 */
#include "game/swarm/StatsController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/swarm/Pin.h"

#include <algorithm>

void StatsController::RetrievePins() {
    pins.clear();
    for (Pin* p : engine().sceneManager().FindObjectsOfType<Pin>()) pins.emplace_back(p);
}

int StatsController::KnockedPinsCount() const {
    return static_cast<int>(std::count_if(pins.begin(), pins.end(), [](const engine::Ref<Pin>& p) {
        const Pin* pin = p.Get();
        return pin && pin->Knocked();
    }));
}
