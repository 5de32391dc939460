#pragma once
// StatsController: counts the level's pins and how many of them are knocked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Pin;

/// Holds the pins found by RetrievePins; the counts are taken afresh at each read.
class StatsController : public engine::Component {
public:
    /// Takes every Pin on the active objects of the loaded scenes.
    void RetrievePins();
    /// Entries in the list (a pin destroyed since still counts).
    int PinsCount() const { return static_cast<int>(pins.size()); }
    /// Entries whose pin is Knocked.
    int KnockedPinsCount() const;

private:
    std::vector<engine::Ref<Pin>> pins;
};
