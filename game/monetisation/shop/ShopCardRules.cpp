/*
 * Answers the shop's display questions from live state: which card a master-data entry makes on a
 * tab, whether the heart-limit and time-sale buttons are on, and the numbers and texts to show.
 * Nothing is cached, so callers ask again after a grant or as the clock runs. Ownership comes from
 * ZundManager and the upgrade count from PlayerManager.
 */
#include "game/monetisation/shop/ShopCardRules.h"

#include "game/backend/ZundManager.h"
#include "game/framework/EnumNames.h"
#include "game/gameplay/PlayerManager.h"

#include "engine/util/Format.h"
#include "engine/util/Log.h"

namespace game {
namespace {

constexpr int kMaxUpgrades = 2;
constexpr int kHeartsPerUpgrade = 4;

bool UnlockOwned(const nlohmann::ordered_json& entry) {
    const std::optional<Zund::NonConsumable> unlock =
        EnumFromName<Zund::NonConsumable>(entry.value("Enum", std::string()));
    return unlock && ZundManager::IsHaveNonConsumable(*unlock);
}

} // namespace

ShopCardRules::CardKind ShopCardRules::ListedAs(const nlohmann::ordered_json& entry, Tab tab,
                                                bool saleRunning) {
    if (!entry.is_object()) {
        return CardKind::None;
    }
    const std::string prefab = entry.value("PrefabName", std::string());
    const bool saleOnly = entry.value("TimeSaleLimited", false);
    if (tab == Tab::Consumable) {
        if (saleOnly && !saleRunning) {
            return CardKind::None;
        }
        if (prefab == "ShopItemSingle") {
            return CardKind::Single;
        }
        if (prefab == "ShopItemMulti") {
            return CardKind::Multi;
        }
        engine::Log::Warning("Shop: the consumable entry's card \"" + prefab + "\" is not one the tab makes");
        return CardKind::None;
    }
    // An owned sale item stays listed on the permanent tab after its sale, whereas the consumable
    // tab drops sale entries without asking about ownership.
    if (saleOnly && !saleRunning && !UnlockOwned(entry)) {
        return CardKind::None;
    }
    return prefab == "ShopItemTimeSale" ? CardKind::TimeSale : CardKind::Single;
}

ShopCardRules::HeartLimitState ShopCardRules::HeartLimit() {
    HeartLimitState state;
    state.catalogueElement = ZundManager::IsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp) ? 1 : 0;
    state.owned = PlayerManager::GetHaveCountHeartLimitUp();
    state.buttonOn = state.owned < kMaxUpgrades;
    return state;
}

bool ShopCardRules::TimeSaleBoxOn() {
    return !ZundManager::IsHaveNonConsumable(Zund::NonConsumable::TimeSaleLimitedBox) &&
           PlayerManager::GetHaveCountHeartLimitUp() <= 1;
}

std::string ShopCardRules::RemainingTime(int secondsLeft) {
    // A passed deadline counts as 0, and integer division rounds down: 7199 shows 1 hour and 3599
    // shows 59 minutes.
    const int s = std::max(0, secondsLeft);
    if (s >= 3600) {
        return engine::Format("剩下{0}小時", s / 3600);
    }
    if (s >= 60) {
        return engine::Format("剩下{0}分", s / 60);
    }
    return engine::Format("剩下{0}秒", s);
}

ShopCardRules::HeartLimitDialog ShopCardRules::HeartLimitCompletion() {
    HeartLimitDialog dialog;
    dialog.after = PlayerManager::GetMaximumHeart();
    // Counts back from the current maximum, so the upgrade must already be recorded: with a
    // maximum of 14 now, before is 10, and one upgrade owned leaves 1 to buy.
    dialog.before = dialog.after - kHeartsPerUpgrade;
    dialog.left = kMaxUpgrades - PlayerManager::GetHaveCountHeartLimitUp();
    return dialog;
}

} // namespace game
