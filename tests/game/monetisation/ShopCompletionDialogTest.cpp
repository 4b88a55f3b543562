/*
 * Opens the shop's completion dialogs directly, without a purchase, and checks their texts, the
 * refilled hearts and their closing. SetUp gives each test its own save data and a fixed clock.
 * Tests set the owned unlocks before opening a dialog, since the heart limits are worked out from
 * them. Three tests also save a picture of the dialog.
 */
#include "game/monetisation/shop/ShopCompletionDialog.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/PlayerManager.h"

#include "tests/game/framework/DialogTestSupport.h"

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Text.h"

#include "engine/util/Preferences.h"
#include <functional>

namespace game::test {
namespace {

class ShopCompletionDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Saves and preferences go to a folder below the test's extra root, so a run leaves the
        // usual data alone.
        const std::string data = extraRoot_ + "/data";
        std::filesystem::create_directories(data);
        engine::AppPaths::SetDataDir(data);
        engine::Preferences::Instance().SetPath(data + "/preferences.json");
        // The old instances are dropped after the paths change, so that they are made anew and
        // keep nothing from an earlier test.
        SaveManager::DestroyInstance();
        DateTimeServer::DestroyInstance();
        DateTimeServer::ResetSeams();
        // Set after ResetSeams, which would otherwise take the clock away again. The time stands
        // still at this moment.
        DateTimeServer::SetCaptureClock([] { return *engine::DateTime::Parse("2026-03-10 03:00:00"); });
    }
    void TearDown() override {
        DateTimeServer::ResetSeams();
        DateTimeServer::DestroyInstance();
        SaveManager::DestroyInstance();
        DialogTest::TearDown();
    }
    void Shoot(const std::string& name) {
        auto shot = engine::HeadlessRenderer::Create(540, 960);
        // The layout is brought up to date before drawing. The picture is not compared with
        // another one; the test only requires that it can be saved.
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*shot, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const std::filesystem::path folder = std::filesystem::path(EnvDir("GAME_BINARY_DIR")) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(shot->SavePng((folder / name).string()));
    }
};

TEST_F(ShopCompletionDialogTest, SecondHeartLimitUpgradeShowsTwelveToSixteenAndRefillsTheHearts) {
    // Both upgrades count as already bought, as they would when the dialog opens after the second
    // purchase. With only the first set it would read 8 to 12.
    ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp, 1);
    ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp2, 1);
    PlayerManager::SaveHeartCount(3);
    CustomDialogManager* dialog = ShopCompletionDialog::HeartLimitUp();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetText(1)->GetText(), "12");
    EXPECT_EQ(dialog->GetText(2)->GetText(), "→ 16");
    EXPECT_EQ(dialog->GetText(3)->GetText(), "還能購買：0次");
    // Opening the dialog is what fills the hearts, here from 3 to the limit of 16.
    EXPECT_EQ(PlayerManager::HeartCount(), 16);
    Step(0.4f);
    Shoot("shop_heart_limit_up.png");
}

TEST_F(ShopCompletionDialogTest, ConsumableRowShowsItsCountsGrouped) {
    CustomDialogManager* dialog =
        ShopCompletionDialog::Consumables("糖果×150", "item_candy", "全面回復體力「♥」", 1200, 1350);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TxtTitle()->GetText(), "已購買「糖果×150」");
    EXPECT_EQ(dialog->GetText(0)->GetText(), "全面回復體力「♥」");
    EXPECT_EQ(dialog->GetText(1)->GetText(), "持有：1,200");
    EXPECT_EQ(dialog->GetText(2)->GetText(), "→ 1,350");
    Step(0.4f);
    Shoot("shop_consumables_bought.png");
}

TEST_F(ShopCompletionDialogTest, TimeSaleBoxShowsTheNewMaximumAndBothItemsAndRefillsTheHearts) {
    // The box alone counts as one upgrade, which gives 8 to 12.
    ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::TimeSaleLimitedBox, 1);
    PlayerManager::SaveHeartCount(2);
    // Candy before and after come first, then the same pair for the glasses.
    CustomDialogManager* dialog = ShopCompletionDialog::TimeSaleSet(5, 15, 1200, 1205);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetText(0)->GetText(), "→ 12");
    EXPECT_EQ(dialog->GetText(1)->GetText(), "體力上限：8");
    EXPECT_EQ(dialog->GetText(2)->GetText(), "糖果：5");
    EXPECT_EQ(dialog->GetText(3)->GetText(), "→ 15");
    EXPECT_EQ(dialog->GetText(4)->GetText(), "提示眼鏡：1,200");
    EXPECT_EQ(dialog->GetText(5)->GetText(), "→ 1,205");
    EXPECT_EQ(PlayerManager::HeartCount(), 12);
    Step(0.4f);
    Shoot("shop_time_sale_set.png");
}

TEST_F(ShopCompletionDialogTest, EveryCompletionDialogClosesByItsCentreButton) {
    const std::function<CustomDialogManager*()> openers[] = {
        [] { return ShopCompletionDialog::Consumables("糖果×4", "item_candy", "", 0, 4); },
        [] { return ShopCompletionDialog::HeartLimitUp(); },
        [] { return ShopCompletionDialog::AdDelete(); },
        [] { return ShopCompletionDialog::BeginnerSet(0, 3, 0, 3); },
        [] { return ShopCompletionDialog::TimeSaleSet(0, 10, 0, 5); },
    };
    for (const auto& open : openers) {
        CustomDialogManager* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // The name is read while the dialog still exists, since the messages below need it after
        // the closing.
        const Dialog::Name name = dialog->DialogName();
        // The raw pointer must not be used once the dialog is destroyed. The handle turns false at
        // that point, which is how the test sees that the dialog has closed.
        engine::Handle<CustomDialogManager> handle(dialog);
        Step(0.4f);
        BaseButton* centre = dialog->GetButton("CenterInDialog");
        ASSERT_NE(centre, nullptr) << static_cast<int>(name);
        centre->Tap();
        // Closing takes a while, so time has to pass before the handle is checked.
        Step(0.6f);
        EXPECT_FALSE(handle) << "dialog " << static_cast<int>(name) << " stays open";
    }
}

} // namespace
} // namespace game::test
