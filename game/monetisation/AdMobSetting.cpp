/*
 * Teaches the component factory to fill an AdMobSetting from template JSON; the static_cast relies
 * on the factory passing this callback only components of the type registered here.
 */
#include "game/monetisation/AdMobSetting.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void AdMobSetting::RegisterComponent() {
    engine::ComponentFactory::Register<AdMobSetting>(
        "AdMobSetting",
        [](engine::Component& component, const nlohmann::json& json, std::vector<std::string>&) {
            auto& setting = static_cast<AdMobSetting&>(component);
            setting.Set(json.value("isTestMode", true), json.value("isTestDevice", true),
                        json.value("isRewardSubInterstitial", true));
        });
}

} // namespace game
