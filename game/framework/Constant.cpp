/*
 * Supplies fixed texts and configured strings. Header titles and notification messages are chosen
 * by number from text built into the program, while ad unit ids, store ids and social links are
 * looked up by path in the current settings on each call, with no copy cached here.
 */
#include "game/framework/Constant.h"

#include "engine/util/Settings.h"

namespace game {
namespace {

std::string Setting(const char* pointer) {
    return engine::Settings::Current().GetString(pointer);
}

} // namespace

// The view refers to string literals, so it stays valid after the call. Numbers without a case,
// such as 3, give an empty view.
std::string_view Constant::HeaderTitle(int screenState) {
    switch (screenState) {
    case 1:
        return "好友";
    case 2:
        return "聊天";
    case 4:
        return "商店";
    case 5:
        return "我的頁面";
    case 6:
        return "任務";
    default:
        return {};
    }
}

std::string Constant::MobileNotificationRegular(int character, std::string_view fullDisplayName) {
    // Characters count from 1 but the table from 0, so character 1 reads entry 0. The check must
    // precede the subtraction: character 0 would become a huge unsigned index.
    if (character < 1 || character > static_cast<int>(MobileNotificationRegularMessages.size())) {
        return {};
    }
    return std::string(fullDisplayName) + "：" +
           std::string(MobileNotificationRegularMessages[static_cast<std::size_t>(character - 1)]);
}

// Android and iOS have separate getters, so the caller picks the platform.
std::string Constant::AdUnitID_Banner_Android() {
    return Setting("/ads/android/banner");
}
std::string Constant::AdUnitID_Rectangle_Android() {
    return Setting("/ads/android/rectangle");
}
std::string Constant::AdUnitID_Inter_Android() {
    return Setting("/ads/android/interstitial");
}
std::string Constant::AdUnitID_RewardVideo_Android() {
    return Setting("/ads/android/rewardVideo");
}
std::string Constant::AdUnitID_Banner_iOS() {
    return Setting("/ads/ios/banner");
}
std::string Constant::AdUnitID_Rectangle_iOS() {
    return Setting("/ads/ios/rectangle");
}
std::string Constant::AdUnitID_Inter_iOS() {
    return Setting("/ads/ios/interstitial");
}
std::string Constant::AdUnitID_RewardVideo_iOS() {
    return Setting("/ads/ios/rewardVideo");
}
std::string Constant::DisplayAppName() {
    return Setting("/displayAppName");
}
std::string Constant::BundleID() {
    return Setting("/store/bundleId");
}
std::string Constant::AppleID() {
    return Setting("/store/appleId");
}
std::string Constant::OfficialTwitterUrl() {
    return Setting("/social/officialTwitterUrl");
}
std::string Constant::DeveloperTwitterUrl() {
    return Setting("/social/developerTwitterUrl");
}
std::string Constant::OfficialFacebookUrl() {
    return Setting("/social/officialFacebookUrl");
}
std::string Constant::OfficialInstagramUrl() {
    return Setting("/social/officialInstagramUrl");
}

} // namespace game
