/*
 * Loads the app tokens and starts Adjust with the Android one. The checks come first: bad settings
 * or an empty token throw before any object is created or any start is recorded.
 */
#include "publisher/ostrevo/AdjustStarter.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "publisher/PublisherSettings.h"
#include "publisher/SecretMask.h"
#include "publisher/ostrevo/AdjustSdk.h"

namespace Publishers::Ostrevo {

void AdjustStarter::Start() {
    const auto settings = Publisher::PublisherSettings::Load(engine().config().dataDir);
    // Both members are overwritten here, so a value set on the component earlier is lost.
    androidAppToken = settings.androidAppToken;
    iosAppToken = settings.iosAppToken;
    if (androidAppToken.empty()) throw engine::EngineError("No Android app token set for Adjust");
    // The token is a credential: the log shows only enough of it to tell builds apart.
    engine::Log::Info("Initing Adjust for Android with token {}", Publisher::MaskSecret(androidAppToken));
    InitAdjust(androidAppToken);
}

void AdjustStarter::InitAdjust(const std::string& adjustAppToken) {
    AdjustConfig config(adjustAppToken, AdjustEnvironment::Production, true);
    config.setLogLevel(AdjustLogLevel::Info);
    config.setSendInBackground(true);
    // Every call creates another object; no existing "Adjust" is looked for.
    engine::GameObject& object = engine().CreateObject("Adjust");
    object.AddComponent<Adjust>();
    // StartSdk is static and works from the config alone, not from the component just added.
    Adjust::StartSdk(config);
}

} // namespace Publishers::Ostrevo
