/*
 * Makes the feel components known to the type registry. Each Register ties a type name used in
 * data to its class, and each Field ties a data key to the member it fills. The strings are what
 * data files depend on: a member can be renamed here freely, but changing its string breaks the
 * files that use it.
 */
#include "game/feel/FeelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/feel/Celebration.h"
#include "game/feel/DragHint.h"
#include "game/feel/FeelClips.h"
#include "game/feel/FeelSounds.h"
#include "game/feel/FinishFeel.h"
#include "game/feel/FlowLevelNumber.h"
#include "game/feel/GatePopups.h"
#include "game/feel/LandingSquash.h"
#include "game/feel/LevelProgressBar.h"
#include "game/feel/PauseController.h"
#include "game/feel/SwarmCountLabel.h"

void RegisterFeelTypes() {
    // The clips first: scene data names them, and the data is checked before anything runs.
    FeelClips::AddAll();
    // Held by reference, so the registrations below go into the shared registry and not into a
    // copy.
    auto& r = engine::TypeRegistry::Instance();
    // Each member pointer carries the field's type as well as its place: sounds is a string,
    // maxPops an int and the intervals floats, so changing a member's type changes what is
    // registered.
    r.Register<FeelSounds>("FeelSounds")
        .Field("sounds", &FeelSounds::sounds)
        .Field("popInterval", &FeelSounds::popInterval)
        .Field("maxPops", &FeelSounds::maxPops)
        .Field("whooshInterval", &FeelSounds::whooshInterval)
        .Field("crunchInterval", &FeelSounds::crunchInterval);
    r.Register<FinishFeel>("FinishFeel")
        .Field("shakeDuration", &FinishFeel::shakeDuration)
        .Field("shakeStrength", &FinishFeel::shakeStrength)
        .Field("hitDistance", &FinishFeel::hitDistance);
    r.Register<LandingSquash>("LandingSquash")
        .Field("squash", &LandingSquash::squash)
        .Field("duration", &LandingSquash::duration);
    r.Register<SwarmCountLabel>("SwarmCountLabel")
        .Field("height", &SwarmCountLabel::height)
        .Field("bumpScale", &SwarmCountLabel::bumpScale)
        .Field("bumpTime", &SwarmCountLabel::bumpTime);
    r.Register<GatePopups>("GatePopups")
        .Field("lifetime", &GatePopups::lifetime)
        .Field("rise", &GatePopups::rise)
        .Field("lift", &GatePopups::lift)
        .Field("startHeight", &GatePopups::startHeight)
        .Field("fontSize", &GatePopups::fontSize);
    r.Register<LevelProgressBar>("LevelProgressBar")
        .Field("levelNumber", &LevelProgressBar::levelNumber)
        .Field("startZ", &LevelProgressBar::startZ)
        .Field("finishZ", &LevelProgressBar::finishZ);
    // Has no data fields of its own, but declares that it depends on LevelProgressBar, registered
    // just above.
    r.Register<FlowLevelNumber>("FlowLevelNumber").Requires<LevelProgressBar>();
    r.Register<DragHint>("DragHint")
        .Field("sweep", &DragHint::sweep)
        .Field("period", &DragHint::period)
        .Field("dragPixels", &DragHint::dragPixels);
    // Registered without fields, so data can name it but sets nothing in it.
    r.Register<PauseController>("PauseController");
    // The outcome and the timer are private run state and are left out, so data cannot start the
    // component partway through an ending.
    r.Register<Celebration>("Celebration")
        .Field("confetti", &Celebration::confetti)
        .Field("confettiOffset", &Celebration::confettiOffset)
        .Field("entrance", &Celebration::entrance);
}
