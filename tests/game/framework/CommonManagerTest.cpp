/*
 * Exercises the static helpers of CommonManager for volumes, login days, time sales, seen flags,
 * sharing, item counts and dialogs, over a save store and a clock that the tests set. A test
 * registers small fakes with GameServices, makes the call, and reads the outcome from the saved
 * keys, the fakes' records or the dialog objects. By default dialog requests are recorded in a
 * list; tests that unregister IDialogOpener build real dialogs under dialogCanvas instead, and
 * must step time for them to open and close.
 */
#include "ScreenTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/framework/AudioManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/IDeviceInfo.h"
#include "game/framework/seams/IGameRecord.h"
#include "game/framework/seams/IItemLedger.h"
#include "game/framework/seams/INotifications.h"
#include "game/framework/seams/IQuests.h"
#include "game/framework/seams/ISnsRewards.h"
#include "platform/FakeServices.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game::test {
namespace {

// Its helpers read the save store directly, past the getters under test, so a test can tell what
// was written from what a getter makes of it.
class CommonManagerTest : public ScreenTest {
protected:
    static int StoredInt(SaveKey::Common key, int fallback) {
        return SaveManager::Instance().GetInt(SaveKey::SaveFileName::common, SaveKey::GetSaveKey(key),
                                              fallback);
    }
    static std::string Stored(SaveKey::SaveFileName file, SaveKey::Common key) {
        return SaveManager::Instance().GetString(file, SaveKey::GetSaveKey(key), "");
    }
};

TEST_F(CommonManagerTest, FreshInstallVolumesAndSteps) {
    // With nothing saved the steps are 1, 2 and 3, which the table turns into 0.25, 0.75 and 1.0.
    EXPECT_FLOAT_EQ(CommonManager::GetBgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(CommonManager::GetSEVolume(), 0.75f);
    EXPECT_FLOAT_EQ(CommonManager::GetVoiceVolume(), 1.0f);
    EXPECT_EQ(CommonManager::GetBgmVolumeScale(), 1);
    EXPECT_EQ(CommonManager::GetSEVolumeScale(), 2);
    // The step shown for the voice is the one it plays at.
    EXPECT_EQ(CommonManager::GetVoiceVolumeScale(), 3);
}

// Steps 0 to 3 map to 0, 0.25, 0.75 and 1. Steps outside are held to the ends when read: 7 plays
// at 1.0 and -2 at 0.
TEST_F(CommonManagerTest, SavedStepsMapToVolumesAndStayInTheTable) {
    struct Row {
        int step;
        float volume;
    };
    for (const Row& row :
         {Row{0, 0.0f}, Row{1, 0.25f}, Row{2, 0.75f}, Row{3, 1.0f}, Row{7, 1.0f}, Row{-2, 0.0f}}) {
        CommonManager::SaveBgmVolume(row.step);
        CommonManager::SaveSEVolume(row.step);
        CommonManager::SaveViceVolume(row.step);
        EXPECT_FLOAT_EQ(CommonManager::GetBgmVolume(), row.volume) << row.step;
        EXPECT_FLOAT_EQ(CommonManager::GetSEVolume(), row.volume) << row.step;
        EXPECT_FLOAT_EQ(CommonManager::GetVoiceVolume(), row.volume) << row.step;
        // The step is saved as given, 7 included; the limit applies on reading. The fallback -9
        // isn't a row, so a value that wasn't saved would show.
        EXPECT_EQ(StoredInt(SaveKey::Common::SoundBgmVol, -9), row.step);
    }
    CommonManager::SaveSEVolume(3);
    // Saving also passes the volume to the audio manager, with no frame in between.
    EXPECT_FLOAT_EQ(AudioManager::Instance()->SEVolume(), 1.0f) << "the sound player follows";
}

// A day counts once, however often the check runs, and a new day refreshes the quests and sends
// the day-change event once.
TEST_F(CommonManagerTest, LoginDaysCountDistinctGameDays) {
    struct Quests : IQuests {
        int refreshed = 0;
        void UpdateCanReceive() override { ++refreshed; }
    };
    auto quests = std::make_shared<Quests>();
    GameServices::Register<IQuests>(quests);
    // The reference reads the counter inside the fake, which the shared pointers keep alive.
    int& refreshed = quests->refreshed;
    int dayChanges = 0;
    GameEvents::DayChanged().Subscribe(GameServices::ProgramToken(), [&] { ++dayChanges; });

    EXPECT_EQ(CommonManager::GetLoginDayCount(), 1);
    CommonManager::CheckLoginDateUpdate();
    EXPECT_EQ(Stored(SaveKey::SaveFileName::common, SaveKey::Common::LatestLoginDate), "2026-06-01")
        << "a first read saves today";
    CommonManager::CheckLoginDateUpdate();
    EXPECT_EQ(CommonManager::GetLoginDayCount(), 1);
    EXPECT_EQ(refreshed, 0);

    // One second past midnight is enough: the calendar date counts, not the hours since the last
    // login.
    SetClock("2026-06-02 00:00:01");
    CommonManager::CheckLoginDateUpdate();
    CommonManager::CheckLoginDateUpdate();
    EXPECT_EQ(CommonManager::GetLoginDayCount(), 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(dayChanges, 1);
    EXPECT_EQ(Stored(SaveKey::SaveFileName::common, SaveKey::Common::LatestLoginDate), "2026-06-02");

    // The date given when no bonus has been saved.
    EXPECT_EQ(CommonManager::GetLoginBonusLastDate().ToString(), "1980-01-01 00:00:00");
    // With true the day before is saved: the clock is at June 2 and June 1 comes back.
    CommonManager::SaveGetLoginBonusLastDate(true);
    EXPECT_EQ(CommonManager::GetLoginBonusLastDate().ToString("yyyy-MM-dd"), "2026-06-01");
}

TEST_F(CommonManagerTest, TimeSaleWindow) {
    SetClock("2026-06-01 10:20:05");
    EXPECT_FALSE(CommonManager::IsDuringTimeSale()) << "default end lies in 2019";
    EXPECT_EQ(CommonManager::GetTimeSaleType(), Constant::TimeSaleType::None);

    // 48 hours after 10:20:05 on June 1 is 10:20:05 on June 3, and the seconds are then raised to
    // 59.
    CommonManager::SetTimeSaleEndHour(48, Constant::TimeSaleType::PrologueFinish);
    EXPECT_EQ(Stored(SaveKey::SaveFileName::player, SaveKey::Common::ShopTimeSaleEndDateTime),
              "2026-06-03 10:20:59");
    EXPECT_EQ(CommonManager::GetTimeSaleType(), Constant::TimeSaleType::PrologueFinish);

    // Counts days instead of hours: one day after June 1, at the given time of day.
    CommonManager::SetTimeSaleEndDateTime(1, "23:59:59", Constant::TimeSaleType::EndFinish);
    EXPECT_EQ(Stored(SaveKey::SaveFileName::player, SaveKey::Common::ShopTimeSaleEndDateTime),
              "2026-06-02 23:59:59");

    SetClock("2026-06-02 23:59:59");
    EXPECT_TRUE(CommonManager::IsDuringTimeSale()) << "the end second still counts";
    SetClock("2026-06-03 00:00:00");
    EXPECT_FALSE(CommonManager::IsDuringTimeSale());
    // None follows from the closed window, not from the saved type, which is still 2 in the next
    // check. Code that reads the key directly must test the window itself.
    EXPECT_EQ(CommonManager::GetTimeSaleType(), Constant::TimeSaleType::None);
    EXPECT_EQ(SaveManager::Instance().GetInt(SaveKey::SaveFileName::player, "ShopTimeSaleType", 0), 2)
        << "the type stays saved";
}

TEST_F(CommonManagerTest, SaleReminderOnlyWhenTheEndIsFarEnough) {
    struct Reminders : INotifications {
        std::vector<std::pair<std::string, std::string>> sent;
        void ScheduleSaleReminder(const std::string& title, const std::string&,
                                  const engine::DateTime& at) override {
            sent.emplace_back(title, at.ToString());
        }
    };
    auto reminders = std::make_shared<Reminders>();
    GameServices::Register<INotifications>(reminders);
    std::vector<std::pair<std::string, std::string>>& sent = reminders->sent;
    SetClock("2026-06-01 10:00:00");

    // The sale ends at 13:00:59, so four hours before the end is 09:00:59, already past at 10:00.
    // The call returns false and schedules nothing.
    CommonManager::SetTimeSaleEndHour(3, Constant::TimeSaleType::PrologueFinish);
    EXPECT_FALSE(CommonManager::SendNotificationBeforeEndOfTimeSale(4, false));
    EXPECT_TRUE(sent.empty());

    // Now the end is 15:00:59 and the reminder falls at 11:00:59, still ahead.
    CommonManager::SetTimeSaleEndHour(5, Constant::TimeSaleType::PrologueFinish);
    EXPECT_TRUE(CommonManager::SendNotificationBeforeEndOfTimeSale(4, false));
    // With true the reminder comes two seconds from now instead of four hours before the end.
    EXPECT_TRUE(CommonManager::SendNotificationBeforeEndOfTimeSale(4, true));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "⏰距離結束還有4小時");
    EXPECT_EQ(sent[0].second, "2026-06-01 11:00:59");
    EXPECT_EQ(sent[1].second, "2026-06-01 10:00:02");
}

// The option becomes part of the save key, so the same dialog has separate flags with and without
// one; a null pointer means no option.
TEST_F(CommonManagerTest, SeenFlagsWithAndWithoutOption) {
    const std::string home = "Home";
    CommonManager::SaveDialogBrowsed("TimeSale", &home, true);
    EXPECT_TRUE(CommonManager::IsBrowsedDialog("TimeSale", &home));
    EXPECT_FALSE(CommonManager::IsBrowsedDialog("TimeSale", nullptr));
    EXPECT_TRUE(
        SaveManager::Instance().ContainsKey(SaveKey::SaveFileName::player, "DialogBrowsed_TimeSale_Home"));

    CommonManager::SaveDialogBrowsed("TimeSale", nullptr, true);
    EXPECT_TRUE(SaveManager::Instance().ContainsKey(SaveKey::SaveFileName::player, "DialogBrowsed_TimeSale"));
}

TEST_F(CommonManagerTest, ShopAttentionOnlyTheFirstTime) {
    int next = 0;
    CommonManager::ShowShopAttention([&] { ++next; });
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialogNo, CommonManager::kDialogShopAttention);
    EXPECT_TRUE(CommonManager::IsBrowsedDialog("ShopAttention", nullptr)) << "marked at once";
    // Stands in for the dialog's close step: it runs the given function at once, as if the dialog
    // had closed, and the continuation follows.
    dialogs[0].center([](std::function<void()> after, bool) { after(); });
    EXPECT_EQ(next, 1);

    CommonManager::ShowShopAttention([&] { ++next; });
    EXPECT_EQ(dialogs.size(), 1u);
    // Once the notice has been seen, the call does nothing at all: the continuation isn't run
    // either, so a caller can't rely on it to move on.
    EXPECT_EQ(next, 1);
}

// A key other than the two legal ones opens nothing. For those two the title depends on the key,
// and the body is the game text stored under it.
TEST_F(CommonManagerTest, LegalDialogsTakeOnlyTheTwoKeys) {
    struct Record : IGameRecord {
        std::string GetGameText(const std::string& key) override { return "text of " + key; }
    };
    GameServices::Register<IGameRecord>(std::make_shared<Record>());

    CommonManager::ShowShopIndicationDialog("privacy_policy");
    EXPECT_TRUE(dialogs.empty());
    CommonManager::ShowShopIndicationDialog("act_of_specified_cm_trans");
    CommonManager::ShowShopIndicationDialog("payment_services_act");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].dialogNo, CommonManager::kDialogShopIndication);
    EXPECT_EQ(dialogs[0].title, "顯示特定商品交易法");
    EXPECT_EQ(dialogs[0].scrollText, "text of act_of_specified_cm_trans");
    EXPECT_EQ(dialogs[0].scrollFont, "Fonts/hiragino-sans-cns-w3");
    EXPECT_EQ(dialogs[1].title, "顯示支付服務法");
}

TEST_F(CommonManagerTest, ShareCountsAfterItsDelayAndWritesTheImageFile) {
    const auto fakes = platform::Services::InstallFakes();
    // The share image is written below the cache folder, so that is moved into the test's own
    // folder first.
    engine::AppPaths::SetCacheDir(root_ + "/cache");
    int called = 0;
    CommonManager::ShareToSNS(
        "分享", nullptr, [&] { ++called; }, nullptr);
    // The image is written during the call; the callback and the count wait for the delay.
    EXPECT_TRUE(std::filesystem::exists(CommonManager::ShareImagePath()));
    StepSeconds(0.7f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(CommonManager::GetShareCount(), 0);
    // Brings the time to 0.9 s, so the delay lies between 0.7 and 0.9 s. The callback and the
    // saved count come together.
    StepSeconds(0.2f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(CommonManager::GetShareCount(), 1);
    EXPECT_EQ(StoredInt(SaveKey::Common::ShareCount, 0), 1);
    platform::Services::Reset();
}

TEST_F(CommonManagerTest, NameButtonRuleFollowsTheInput) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* input = engine::RectTransform::CreateObject("Input", canvas)
                      ->GetGameObject()
                      ->AddComponent<engine::InputField>();
    engine::GameObject* buttonObject = engine::RectTransform::CreateObject("Ok", canvas)->GetGameObject();
    auto* button = buttonObject->AddComponent<engine::Button>();
    // The label sits two levels below the button, so the rule has to look through all descendants,
    // not just direct children.
    engine::GameObject* wrapper =
        engine::RectTransform::CreateObject("Wrapper", buttonObject)->GetGameObject();
    auto* label =
        engine::RectTransform::CreateObject("Text", wrapper)->GetGameObject()->AddComponent<engine::Text>();

    CommonManager::OnValueChanged(*input, *button);
    EXPECT_FALSE(button->Interactable());
    // The label is faded along with the disabled button, to 0.6, and goes back to full once there
    // is text.
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.6f);
    input->SetText("小花");
    CommonManager::OnValueChanged(*input, *button);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FLOAT_EQ(label->GetColor().a, 1.0f);
}

TEST_F(CommonManagerTest, ItemCountsSeedFromTheLedgerAndFollowAdds) {
    struct Ledger : IItemLedger {
        std::vector<std::pair<int, int>> added;
        // The fake's answer stays at 3 after an add, so the 5 seen below comes from the property's
        // own count.
        int GetItemCount(int item) override { return item == CommonManager::kItemCandy ? 3 : 0; }
        void AddItemCount(int item, int count) override { added.emplace_back(item, count); }
    };
    auto ledger = std::make_shared<Ledger>();
    GameServices::Register<IItemLedger>(ledger);
    std::vector<std::pair<int, int>>& added = ledger->added;
    std::vector<int> seen;
    // Subscribing delivers the current value at once, which is why 3 comes before 5.
    CommonManager::ItemCountProperty(CommonManager::kItemCandy)
        .Subscribe(engine::Owner::None(), [&](const int& v) { seen.push_back(v); });
    CommonManager::AddItemCount(CommonManager::kItemCandy, 2);
    EXPECT_EQ(seen, (std::vector<int>{3, 5}));
    // The ledger is told the change, 2, and not the new total.
    EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{CommonManager::kItemCandy, 2}}));
}

// Without a registered service the helpers give 0 or false, so they can be called before the game
// has set up its services.
TEST_F(CommonManagerTest, UnregisteredServicesAnswerNeutrally) {
    EXPECT_EQ(CommonManager::GetApiLevel(), 0);
    EXPECT_FALSE(CommonManager::IsDebugBuild());
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemCandy).Value(), 0);
    CommonManager::AddItemCount(CommonManager::kItemCandy, 1); // no ledger: only the count moves
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemCandy).Value(), 1);
    struct Device : IDeviceInfo {
        // An exception from the device query stays inside CommonManager and doesn't reach the
        // caller.
        int ApiLevel() override { throw std::runtime_error("no device"); }
    };
    GameServices::Register<IDeviceInfo>(std::make_shared<Device>());
    EXPECT_EQ(CommonManager::GetApiLevel(), 0) << "a failing query answers neutrally";
}

} // namespace
} // namespace game::test

#include "engine/core/SceneManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"

namespace game::test {
namespace {

// Through the dialog builder: the date-change dialog's only button returns to the title.
TEST_F(CommonManagerTest, DateChangeDialogReturnsToTheTitle) {
    // Removes the recorder, so the request goes to the real dialog builder.
    GameServices::Unregister<IDialogOpener>();
    DialogComponents::RegisterAll();
    engine::SceneManager::Register(CommonManager::kTitleScene, [] { engine::GameObject::Create("Title"); });
    BuildScene();
    AddScreen(ScreenState::Home, engine::Color::White());
    Start();
    EXPECT_FALSE(CommonManager::ShowDateChangeDialog()) << "same day";

    SetDayChanged();
    ASSERT_TRUE(CommonManager::ShowDateChangeDialog());
    EXPECT_TRUE(DialogManager::IsExistDialog());
    auto* dialog = dialogCanvas->GetComponentInChildren<CustomDialogManager>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DialogName(), Dialog::Name::DateChange);
    BaseButton* centre = dialog->GetButton("CenterInDialog");
    ASSERT_NE(centre, nullptr);
    // Gives the dialog time to open before it is tapped.
    StepSeconds(0.3f);
    centre->Tap();
    StepSeconds(0.2f + 1.0f + 0.1f);
    EXPECT_FALSE(ScreenManager::IsExist()) << "the navigator goes with its root canvas";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), CommonManager::kTitleScene);
}

} // namespace
} // namespace game::test

#include "engine/ui/Text.h"
#include "game/framework/NameInputField.h"

namespace game::test {
namespace {

// Walks through the whole flow: an empty name, a name that is too long, a good name, the
// confirmation and the save.
TEST_F(CommonManagerTest, NameChangeFlowThroughTheDialogBuilder) {
    GameServices::Unregister<IDialogOpener>();
    DialogComponents::RegisterAll();
    std::string saved;
    // The first function supplies the current name, the second receives the new one.
    NameInputField::SetNameStore(
        {[] { return std::string("小花"); }, [&](const std::string& n) { saved = n; }});
    BuildScene();
    int done = 0;
    CommonManager::ShowNameChangeDialog([&] { ++done; });
    StepSeconds(0.3f);
    auto* dialog = dialogCanvas->GetComponentInChildren<CustomDialogManager>();
    ASSERT_NE(dialog, nullptr);
    auto* input = dialog->GetGameObject()->GetComponentInChildren<NameInputField>();
    ASSERT_NE(input, nullptr);
    BaseButton* ok = dialog->GetButton("CenterInDialog");
    ASSERT_NE(ok, nullptr);

    input->SetText("");
    EXPECT_FALSE(ok->GetButton()->Interactable());
    input->SetText("ABCDEFGHIJKLMNOPQRSTUVW");
    // The button tests for text alone, so 23 letters leave it enabled; the length is judged on the
    // tap.
    EXPECT_TRUE(ok->GetButton()->Interactable());
    ok->Tap();
    StepSeconds(0.15f);
    ok->Tap(); // while the rule text flashes: ignored
    StepSeconds(0.5f);
    EXPECT_EQ(dialogCanvas->ChildCount(), 1u) << "no confirmation for a bad name";

    input->SetText("小美");
    ok->Tap();
    StepSeconds(0.3f);
    // The confirmation opens on top of the name dialog, which stays open beneath it.
    ASSERT_EQ(dialogCanvas->ChildCount(), 2u);
    auto confirms = dialogCanvas->GetComponentsInChildren<CustomDialogManager>();
    // The later child comes last in the list, so back() is the confirmation.
    CustomDialogManager* confirm = confirms.back();
    EXPECT_EQ(confirm->DialogName(), Dialog::Name::NameChangeConfirm);
    ASSERT_NE(confirm->GetText(1), nullptr);
    EXPECT_EQ(confirm->GetText(1)->GetText(), "小美");
    confirm->GetButton("RightInDialog")->Tap();
    StepSeconds(0.5f);
    EXPECT_EQ(saved, "小美");
    EXPECT_EQ(done, 1);
    // One tap on the right button saves the name, runs the action and closes both dialogs.
    EXPECT_EQ(dialogCanvas->ChildCount(), 0u);
    // The store's second function refers to the local string, so it has to be removed before the
    // test returns.
    NameInputField::SetNameStore({});
}

} // namespace
} // namespace game::test

#include "engine/ui/Image.h"
#include "platform/FakeDevice.h"

namespace game::test {
namespace {

// Runs once for a player without the reward and once for one who has it, opening the dialog twice
// in each round.
TEST_F(CommonManagerTest, OfficialAccountDialogGrantsItsRewardOnce) {
    for (const bool rewardedBefore : {false, true}) {
        SCOPED_TRACE(rewardedBefore);
        if (rewardedBefore) {
            // Rebuilds the fixture for the second round, so it starts with a fresh save store and
            // scene. The TearDown that gtest runs at the end belongs to that second SetUp.
            TearDown();
            SetUp();
        }
        const auto fakes = platform::Services::InstallFakes();
        int shown = 0;
        int taps = 0;
        struct Rewards : ISnsRewards {
            bool rewarded = false;
            int rewards = 0;
            bool IsOfficialSnsRewarded() override { return rewarded; }
            // Granting sets the flag that the next opening asks for, so the second dialog comes
            // without the reward.
            void GrantOfficialSnsReward() override {
                ++rewards;
                rewarded = true;
            }
        };
        auto snsRewards = std::make_shared<Rewards>();
        snsRewards->rewarded = rewardedBefore;
        GameServices::Register<ISnsRewards>(snsRewards);
        int& rewards = snsRewards->rewards;
        GameEvents::OfficialSnsDialogShown().Subscribe(GameServices::ProgramToken(), [&] { ++shown; });
        GameEvents::OfficialSnsTapped().Subscribe(GameServices::ProgramToken(), [&] { ++taps; });
        GameServices::Unregister<IDialogOpener>();
        DialogComponents::RegisterAll();
        BuildScene();

        for (int open = 0; open < 2; ++open) {
            CommonManager::ShowOfficialTwitterDialog();
            StepSeconds(0.3f);
            auto* dialog = dialogCanvas->GetComponentInChildren<CustomDialogManager>();
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(dialog->GetImage(1), nullptr);
            // The reward picture belongs to the first opening of a player not yet rewarded, one of
            // the four openings in the test.
            const bool rewardShown = !rewardedBefore && open == 0;
            EXPECT_EQ(dialog->GetImage(1)->GetGameObject()->ActiveSelf(), rewardShown);
            if (rewardShown) {
                EXPECT_EQ(dialog->Images()->SiblingIndex(), CommonManager::kOfficialTwitterImagesSibling);
            }
            dialog->GetButton("CenterInDialog")->Tap();
            // Lets the dialog close, so that the next lookup finds the new one.
            StepSeconds(0.5f);
        }
        // Showing, tapping and opening the link happen on both openings whatever the reward state;
        // the grant alone is limited to one.
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(rewards, rewardedBefore ? 0 : 1);
        EXPECT_EQ(taps, 2);
        EXPECT_EQ(fakes.device->Calls(platform::DeviceCall::Kind::Link).size(), 2u);
        platform::Services::Reset();
    }
}

} // namespace
} // namespace game::test
