#include "framework/messaging/MessagingTypes.h"

#include "engine/data/TypeRegistry.h"
#include "framework/messaging/Mediator.h"

namespace Orvane {

void RegisterMessagingTypes() {
    // The bus has no data fields: it is empty until components subscribe.
    engine::TypeRegistry::Instance().Register<Mediator>("Mediator");
}

} // namespace Orvane
