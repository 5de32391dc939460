#pragma once
// MutuallyExclusiveTrigger: of two gates side by side, only the first one used counts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BaseBallTrigger;
void RegisterTriggerTypes();

/// Switches the trigger on its own object off once `otherTrigger` fires. One way: two gates
/// exclude each other when each carries one naming the other.
class MutuallyExclusiveTrigger : public engine::Component {
public:
    /// Listens to the other trigger.
    void Start() override;
    /// The other trigger fired: ours can no longer be activated.
    void OnOtherActivated(int activationId);

private:
    friend void RegisterTriggerTypes();
    /// The trigger whose activation switches ours off (data: "otherTrigger").
    engine::Ref<BaseBallTrigger> otherTrigger;
};
