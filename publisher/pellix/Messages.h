#pragma once
// The first publisher's messages: any part of the game that wants one of its events reported
// posts one of these on the bus; PellixAdapter, where a scene carries it, reports it.
#include "framework/messaging/Message.h"

#include <cstdint>
#include <string>

namespace Publisher::Pellix::Messages {

/// A level began. Posted by LevelReport::PostLevelStart.
class LevelStart : public Message {
public:
    std::string levelId;  // the level index counted from 0, as text
};

/// A level ended. Posted by LevelReport::PostLevelFinished.
class LevelFinished : public Message {
public:
    std::string levelId;        // as in LevelStart
    std::string result;         // "win" or "fail"
    std::int32_t time = 0;      // seconds played
    std::int32_t softCurrency = 0;
    std::int32_t fpsAvg = 0;    // mean frame rate of the run so far
    std::int32_t fpsPerc1 = 0;  // the 1 % slowest measure
    std::int32_t fpsPerc5 = 0;  // the 5 % slowest measure
};

/// Content was unlocked.
class Unlock : public Message {
public:
    std::string contentId;
    std::string condition;
    std::int32_t soft_c = 0;
};

/// A consumable was used.
class Consumable : public Message {
public:
    std::string consumableId;
    std::int32_t soft_c = 0;
};

/// An advertisement was shown.
class AdShown : public Message {
public:
    std::string adType;
    std::string placement;
    std::string condition;
    std::string reward;
};

/// An advertisement was watched to its end.
class AdWatched : public Message {
public:
    std::string adType;
    std::string placement;
    std::string condition;
    std::string reward;
    std::int32_t soft_c = 0;
};

/// A tutorial step; no adapter subscribes to it (PellixAdapter::LogTutorial is called directly).
class Tutorial : public Message {
public:
    float time = 0;
    std::string step;
};

} // namespace Publisher::Pellix::Messages
