#pragma once

#include "platform/AdFormat.h"
#include "platform/AdPosition.h"
#include "platform/AdSize.h"

#include <string>

namespace platform {

// One call the game made on the fake ads service, in the journal's order.
struct AdCall {
    enum class Kind {
        Initialize,
        SetVolume,
        CreateBannerView,
        LoadBanner,
        LoadInterstitial,
        LoadRewarded,
        Show,
        Hide,
        Destroy
    };

    Kind kind = Kind::Initialize;
    int handle = 0;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    float volume = 0.0f;
};

} // namespace platform
