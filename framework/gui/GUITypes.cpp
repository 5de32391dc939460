/*
 * Registers the GUI components under the string names that scene data uses, with their settable
 * fields and the components they need beside them. The public function first registers the engine,
 * messaging and state types these build on, then runs four local helpers, all writing to the one
 * shared registry. A field that is not listed here is not registered, so a new setting needs its
 * own entry.
 */
#include "framework/gui/GUITypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/tween/EaseData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/CanvasScalerFlipper.h"
#include "framework/gui/FullscreenMask.h"
#include "framework/gui/NGUIFullscreenMask.h"
#include "framework/gui/SwitchToState.h"
#include "framework/gui/SwitchToStateMasked.h"
#include "framework/gui/TransitionResponse.h"
#include "framework/messaging/MessagingTypes.h"
#include "framework/states/GameStateChangeWatcher.h"
#include "framework/states/GameStateData.h"
#include "framework/states/StatesTypes.h"
#include "framework/gui/FadeTransition.h"
#include "framework/gui/FullscreenInputTarget.h"
#include "framework/gui/MoveByTransition.h"
#include "framework/gui/MoveTransition.h"
#include "framework/gui/NGUIFadeTransition.h"
#include "framework/gui/NGUIFullscreenInputTarget.h"
#include "framework/gui/NGUISetSpritesAlpha.h"
#include "framework/gui/PanelAutoStack.h"
#include "framework/gui/ScaleTransition.h"

namespace Orvane::GUI {
namespace {

using namespace Orvane::GameStateManagement::Transitions;
using Orvane::GameStateManagement::GameStateChangeWatcher;
using Orvane::GameStateManagement::Responses::TransitionResponse;

// Registers the chain from general to specific: the response, the base transition, the tweened
// base, then the concrete transitions. Each Inherit thus names a type that has already been
// registered.
void RegisterTransitions(engine::TypeRegistry& r) {
    r.Register<TransitionResponse>("TransitionResponse")
        .Field("inAnimations", &TransitionResponse::inAnimations)
        .Field("outAnimations", &TransitionResponse::outAnimations)
        .Requires<GameStateChangeWatcher>();
    // The need for a TransitionResponse is stated once, on the base; the concrete transitions
    // below name only their parent.
    r.Register<Transition>("Transition")
        .Field("duration", &Transition::duration)
        .Field("delay", &Transition::delay)
        .Field("prepareOnStart", &Transition::prepareOnStart)
        .Requires<TransitionResponse>();
    // The ease settings are listed here, so the concrete transitions list only their own start and
    // end values.
    r.Register<TweenedTransition>("TweenedTransition")
        .Inherit<Transition>()
        .Field("ease", &TweenedTransition::ease)
        .Field("easeParameter1", &TweenedTransition::easeParameter1)
        .Field("easeParameter2", &TweenedTransition::easeParameter2);
    // No CanvasGroup requirement is declared in this entry; the transition itself throws when it
    // is prepared or animated without one.
    r.Register<FadeTransition>("FadeTransition")
        .Inherit<TweenedTransition>()
        .Field("initialAlpha", &FadeTransition::initialAlpha)
        .Field("targetAlpha", &FadeTransition::targetAlpha)
        .Field("setInitial", &FadeTransition::setInitial);
    // Uses the same field names as FadeTransition, but the values drive the alpha of a UIPanel.
    r.Register<NGUIFadeTransition>("NGUIFadeTransition")
        .Inherit<TweenedTransition>()
        .Field("initialAlpha", &NGUIFadeTransition::initialAlpha)
        .Field("targetAlpha", &NGUIFadeTransition::targetAlpha)
        .Field("setInitial", &NGUIFadeTransition::setInitial);
    r.Register<MoveTransition>("MoveTransition")
        .Inherit<TweenedTransition>()
        .Field("to", &MoveTransition::to)
        .Field("from", &MoveTransition::from)
        .Field("setFromPosition", &MoveTransition::setFromPosition);
    // The field "from" is a bool here, choosing the direction of the slide, whereas in
    // MoveTransition the same name holds a world position.
    r.Register<MoveByTransition>("MoveByTransition")
        .Inherit<TweenedTransition>()
        .Field("offset", &MoveByTransition::offset)
        .Field("from", &MoveByTransition::from);
    r.Register<ScaleTransition>("ScaleTransition")
        .Inherit<TweenedTransition>()
        .Field("setInitial", &ScaleTransition::setInitial)
        .Field("initialScale", &ScaleTransition::initialScale)
        .Field("targetScale", &ScaleTransition::targetScale);
}

// Neither target registers fields, since their flags are runtime state written by pointer events.
void RegisterInputTargets(engine::TypeRegistry& r) {
    // The EventTrigger delivers presses and releases, and the CanvasGroup lets Awake hide the
    // element.
    r.Register<Orvane::Helpers::FullscreenInputTarget>("FullscreenInputTarget")
        .Requires<engine::Button>()
        .Requires<engine::CanvasGroup>()
        .Requires<engine::EventTrigger>();
    r.Register<Orvane::Helpers::NGUIFullscreenInputTarget>("NGUIFullscreenInputTarget")
        .Requires<engine::UIEventTrigger>()
        .Requires<engine::UIPanel>();
}

void RegisterMasksAndButtons(engine::TypeRegistry& r) {
    using namespace Orvane::GUI::ButtonCallbacks;
    // FadeTo looks up this CanvasGroup on each call and skips the fade when it is absent, so the
    // requirement is what keeps the mask working.
    r.Register<FullscreenMask>("FullscreenMask")
        .Field("defaultDuration", &FullscreenMask::defaultDuration)
        .Requires<engine::CanvasGroup>();
    // Same shape as the canvas mask, with the UIPanel as the holder of the alpha.
    r.Register<NGUIFullscreenMask>("NGUIFullscreenMask")
        .Field("defaultDuration", &NGUIFullscreenMask::defaultDuration)
        .Requires<engine::UIPanel>();
    r.Register<SwitchToState>("SwitchToState").Field("targetState", &SwitchToState::targetState).Requires<engine::Button>();
    r.Register<SwitchToStateMasked>("SwitchToStateMasked")
        .Field("targetState", &SwitchToStateMasked::targetState)
        .Field("duration", &SwitchToStateMasked::duration)
        .Field("delay", &SwitchToStateMasked::delay)
        .Requires<engine::Button>();
}

// Of these three, only the scaler flipper declares a required component.
void RegisterLayout(engine::TypeRegistry& r) {
    // Needs no panel or widget on its own object: startFromWhenNoWidget supplies the first depth
    // in that case.
    r.Register<PanelAutoStack>("PanelAutoStack")
        .Field("restackOnStart", &PanelAutoStack::restackOnStart)
        .Field("startFromWhenNoWidget", &PanelAutoStack::startFromWhenNoWidget)
        .Field("increment", &PanelAutoStack::increment);
    // No requirement, because the sprites it changes may all sit on descendants.
    r.Register<NGUISetSpritesAlpha>("NGUISetSpritesAlpha").Field("target", &NGUISetSpritesAlpha::target);
    r.Register<CanvasScalerFlipper>("CanvasScalerFlipper")
        .Field("adjustEveryFrame", &CanvasScalerFlipper::adjustEveryFrame)
        .Requires<engine::CanvasScaler>();
}

} // namespace

void RegisterGUITypes() {
    // The types these components require or build on, so that the toolkit can be used alone.
    engine::RegisterUITypes();
    // The fullscreen masks derive from MediatorMonoBehaviour and listen for bus messages.
    Orvane::RegisterMessagingTypes();
    // TransitionResponse requires GameStateChangeWatcher, which comes from the states code.
    Orvane::GameStateManagement::RegisterStatesTypes();
    auto& r = engine::TypeRegistry::Instance();
    // No entry in one group names a type registered by another, so the order of these four calls
    // carries no dependency; they only have to follow the three registrations above.
    RegisterTransitions(r);
    RegisterMasksAndButtons(r);
    RegisterInputTargets(r);
    RegisterLayout(r);
}

} // namespace Orvane::GUI
