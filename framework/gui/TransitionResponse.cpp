#include "framework/gui/TransitionResponse.h"

#include "framework/gui/Transition.h"

namespace Orvane::GameStateManagement::Responses {
namespace {

// Handles resolved up front: a transition that a call below destroys reads empty and is skipped.
template <class F> void ForEach(const std::vector<Transitions::TransitionRef>& list, F&& f) {
    const std::vector<Transitions::TransitionRef> snapshot = list;
    for (const auto& entry : snapshot)
        if (Transitions::Transition* t = entry.transition.Get()) f(*t);
}

} // namespace

void TransitionResponse::OnGameStateEnter() {
    ForEach(outAnimations, [](Transitions::Transition& t) { t.StopAnimation(); });
    ForEach(inAnimations, [](Transitions::Transition& t) {
        t.PrepareAnimation();
        t.StartAnimation();
    });
}

void TransitionResponse::OnGameStateExitStart() {
    ForEach(inAnimations, [](Transitions::Transition& t) { t.StopAnimation(); });
    ForEach(outAnimations, [](Transitions::Transition& t) { t.StartAnimation(); });
}

} // namespace Orvane::GameStateManagement::Responses
