#pragma once
// AdjustStarter: configures and starts the Adjust attribution SDK before its first frame.
#include "engine/core/Component.h"

#include <string>

namespace Publishers::Ostrevo {

/// Starts Adjust with the Android app token. The tokens come from PublisherSettings (the data
/// folder's publisher.json and the environment), never from scene data; logs show them masked.
class AdjustStarter : public engine::Component {
public:
    /// Before the first frame: reads the tokens; with no Android token fails with EngineError
    /// "No Android app token set for Adjust" and starts nothing; otherwise logs the masked token
    /// and runs InitAdjust.
    void Start() override;
    /// Configures Adjust (production, info log level, sending in the background), adds a new
    /// object "Adjust" with the SDK's component to the active scene and starts the SDK.
    void InitAdjust(const std::string& adjustAppToken);

    /// The Adjust app token of the Android build; filled from the settings in Start.
    std::string androidAppToken;
    /// The token of the iOS build; the Android build does not read it.
    std::string iosAppToken;
};

} // namespace Publishers::Ostrevo
