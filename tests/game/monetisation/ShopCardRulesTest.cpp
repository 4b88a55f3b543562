/*
 * Checks the rules that turn owned unlocks, the seconds left and the sale's state into what a shop
 * card shows. Own sets the unlock flags, after which the rules are asked directly, without
 * building a card. The listing test reads the real Shop content, so it also depends on the order
 * of entries there.
 */
#include "game/monetisation/shop/ShopCardRules.h"

#include "game/backend/ZundManager.h"
#include "game/framework/JsonManager.h"

#include "tests/game/framework/ClockFixture.h"

#include "engine/util/AppPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace game {
namespace {

using json = nlohmann::ordered_json;

class ShopCardRulesTest : public test::ClockTest {
protected:
    // Writes all three flags on every call, so a case takes nothing over from the one before.
    static void Own(bool first, bool second, bool box) {
        ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp, first ? 1 : 0);
        ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp2, second ? 1 : 0);
        ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::TimeSaleLimitedBox, box ? 1 : 0);
    }
};

// The first three fields are the flags to set, the rest the results expected from them.
struct OwnedCase {
    bool first, second, box;
    int element, owned;
    bool buttonOn, boxOn;
    int before, after, left;
};

TEST_F(ShopCardRulesTest, HeartLimitCardFollowsTheUpgradesOwned) {
    // The box counts as one upgrade, and the count stops at two even with all three flags set.
    // With n owned the dialog goes from 4 + 4n to 8 + 4n, with 2 - n left: the first upgrade plus
    // the box gives 12, 16 and 0. The catalogue element follows the first upgrade alone, so owning
    // just the box still offers element 0.
    const OwnedCase cases[] = {
        {false, false, false, 0, 0, true, true, 4, 8, 2},   {true, false, false, 1, 1, true, true, 8, 12, 1},
        {true, true, false, 1, 2, false, false, 12, 16, 0}, {false, false, true, 0, 1, true, false, 8, 12, 1},
        {true, false, true, 1, 2, false, false, 12, 16, 0}, {true, true, true, 1, 2, false, false, 12, 16, 0},
    };
    for (const OwnedCase& c : cases) {
        Own(c.first, c.second, c.box);
        const ShopCardRules::HeartLimitState s = ShopCardRules::HeartLimit();
        const ShopCardRules::HeartLimitDialog d = ShopCardRules::HeartLimitCompletion();
        // Names the failing case by its flags, for example "101" for the first upgrade and the
        // box.
        const std::string name = std::to_string(c.first) + std::to_string(c.second) + std::to_string(c.box);
        EXPECT_EQ(s.catalogueElement, c.element) << name;
        EXPECT_EQ(s.owned, c.owned) << name;
        EXPECT_EQ(s.buttonOn, c.buttonOn) << name;
        EXPECT_EQ(ShopCardRules::TimeSaleBoxOn(), c.boxOn) << name;
        EXPECT_EQ(d.before, c.before) << name;
        EXPECT_EQ(d.after, c.after) << name;
        EXPECT_EQ(d.left, c.left) << name;
    }
}

TEST_F(ShopCardRulesTest, RemainingTimeInHoursMinutesAndSeconds) {
    // Only the largest whole unit is shown, rounded down: 7199 seconds is 1 hour 59 minutes 59
    // seconds and reads as one hour. Negative time counts as zero.
    EXPECT_EQ(ShopCardRules::RemainingTime(7199), "剩下1小時");
    EXPECT_EQ(ShopCardRules::RemainingTime(3600), "剩下1小時");
    EXPECT_EQ(ShopCardRules::RemainingTime(3599), "剩下59分");
    EXPECT_EQ(ShopCardRules::RemainingTime(59), "剩下59秒");
    EXPECT_EQ(ShopCardRules::RemainingTime(0), "剩下0秒");
    EXPECT_EQ(ShopCardRules::RemainingTime(-5), "剩下0秒");
}

TEST_F(ShopCardRulesTest, ListsFollowTheSaleAndTheOwnedUnlock) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    engine::AppPaths::SetContentDirs({std::string(source ? source : ".") + "/content"});
    const JsonManager::Tree tree = JsonManager::Load("Shop");
    ASSERT_TRUE(tree && tree->is_object());
    // This reference and the ones below point into tree, which must stay in scope while they are
    // used.
    const json& shop = *tree;
    using Kind = ShopCardRules::CardKind;
    using Tab = ShopCardRules::Tab;
    // Taken by position: the box has to remain the third entry of PermanentTab in the content.
    const json& box = shop["PermanentTab"][2];
    Own(false, false, false);
    EXPECT_EQ(ShopCardRules::ListedAs(box, Tab::Permanent, false), Kind::None);
    EXPECT_EQ(ShopCardRules::ListedAs(box, Tab::Permanent, true), Kind::TimeSale);
    Own(false, false, true); // an owned box stays listed after its sale
    EXPECT_EQ(ShopCardRules::ListedAs(box, Tab::Permanent, false), Kind::TimeSale);
    EXPECT_EQ(ShopCardRules::ListedAs(shop["PermanentTab"][0], Tab::Permanent, false), Kind::Single);
    EXPECT_EQ(ShopCardRules::ListedAs(shop["ConsumableTab"][0], Tab::Consumable, false), Kind::Single);
    EXPECT_EQ(ShopCardRules::ListedAs(shop["ConsumableTab"][1], Tab::Consumable, false), Kind::Multi);
    const json saleOnlyCandy = {
        {"PrefabName", "ShopItemMulti"}, {"TimeSaleLimited", true}, {"Enum", "Candy"}};
    EXPECT_EQ(ShopCardRules::ListedAs(saleOnlyCandy, Tab::Consumable, false), Kind::None);
    EXPECT_EQ(ShopCardRules::ListedAs(saleOnlyCandy, Tab::Consumable, true), Kind::Multi);
    // Without TimeSaleLimited the entry does not depend on the sale, but the time sale prefab is
    // still listed only in the permanent tab.
    const json odd = {{"PrefabName", "ShopItemTimeSale"}, {"Enum", "Candy"}};
    EXPECT_EQ(ShopCardRules::ListedAs(odd, Tab::Consumable, true), Kind::None);
    EXPECT_EQ(ShopCardRules::ListedAs(odd, Tab::Permanent, false), Kind::TimeSale);
}

} // namespace
} // namespace game
