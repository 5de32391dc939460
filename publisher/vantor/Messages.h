#pragma once
// The second publisher's messages: posted by whoever wants a level reported to it (LevelReport),
// reported by VantorAdapter where a scene carries it.
#include "framework/messaging/Message.h"

#include <cstdint>
#include <string>

namespace Publisher::Vantor::Messages {

/// A level began.
class LevelStart : public Message {
public:
    std::int32_t level = 0;  // the level index counted from 0, as in the progression names
};

/// A level ended.
class LevelFinish : public Message {
public:
    std::int32_t level = 0;
    std::string result;          // exactly "win" for a win; anything else is a failure
    std::int32_t time = 0;       // seconds played
    std::int32_t progress = 0;   // percent of the level done
};

} // namespace Publisher::Vantor::Messages
