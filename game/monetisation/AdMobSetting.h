#pragma once

#include "engine/core/Component.h"

namespace game {

// The title scene's ad switches, on the object tagged "AdMobSetting"; each is
// on unless the scene's template says otherwise.
class AdMobSetting : public engine::Component {
public:
    bool IsTestMode() const { return _isTestMode; }
    bool IsTestDevice() const { return _isTestDevice; }
    bool IsRewardSubInterstitial() const { return _isRewardSubInterstitial; }
    void Set(bool testMode, bool testDevice, bool rewardSubInterstitial) {
        _isTestMode = testMode;
        _isTestDevice = testDevice;
        _isRewardSubInterstitial = rewardSubInterstitial;
    }

    // Registers the component for templates ("isTestMode", "isTestDevice", "isRewardSubInterstitial").
    static void RegisterComponent();

private:
    bool _isTestMode = true;
    bool _isTestDevice = true;
    bool _isRewardSubInterstitial = true;
};

} // namespace game
