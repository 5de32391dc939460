#pragma once
// The base class of every message of the bus.

/// The empty base of all messages. A message is a plain object: the poster fills its fields,
/// posts it and drops it; handlers get the very object that was posted.
class Message {
public:
    virtual ~Message() = default;
};
