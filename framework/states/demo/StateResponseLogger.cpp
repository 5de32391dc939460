/*
 * Both loggers funnel their notifications through Say, which picks the line's first word at each
 * call, so a changed label or object name shows from the next line on.
 */
#include "framework/states/demo/StateResponseLogger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Orvane::GameStateManagement::Demo {

void StateResponseLogger::Say(const char* what) const {
    engine::Log::Info("{}: {}", label.empty() ? gameObject().name() : label, what);
}

void EnableLogger::Say(const char* what) const {
    engine::Log::Info("{}: {}", label.empty() ? gameObject().name() : label, what);
}

} // namespace Orvane::GameStateManagement::Demo
