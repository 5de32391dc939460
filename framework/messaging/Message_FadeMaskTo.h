#pragma once
// The fade mask's message: posted by the masked state buttons, handled by the fade masks.
#include "framework/messaging/Message.h"

namespace Orvane::GUI {

/// Asks the fade mask to fade to an opacity.
class Message_FadeMaskTo : public Message {
public:
    /// The target opacity, 0 (clear) to 1 (covering).
    float targetValue = 0;
    /// Seconds; 0 or less means the mask's default duration.
    float duration = 0;
};

} // namespace Orvane::GUI
