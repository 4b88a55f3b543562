/*
 * Checks that the gameplay and monetisation modules are joined correctly through the shared
 * interfaces and events. Both are registered on top of the gameplay fixture, after which a test
 * calls a service from GameServices or raises a GameEvents signal and looks for the effect on the
 * other side. That effect is either a change in the managers' state or a record in the fake
 * analytics. Registration has to come before any such call, since it supplies the services and
 * listeners.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IHomeHelpDialog.h"
#include "game/framework/seams/IPlayerRecord.h"
#include "game/framework/seams/ISnsRewards.h"
#include "game/gameplay/GameplayModule.h"
#include "game/monetisation/MonetisationModule.h"

#include "platform/FakeAnalytics.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The gameplay and monetisation modules as the composition root registers them.
class ModulesTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        GameplayModule::Register();
        MonetisationModule::Register();
        fake = platform::Services::Fakes().analytics;
        ASSERT_TRUE(fake);
        // Drops whatever was sent while registering, so a match found later comes from the test
        // itself.
        fake->Clear();
    }

    // Looks at the name of the first parameter, not its value, and ignores any further parameters.
    // An empty parameter list never matches, and the check for it must come before the access to
    // index 0.
    bool SentEvent(const std::string& name, const std::string& parameter) const {
        for (const platform::AnalyticsRecord& r : fake->Sent()) {
            if (r.service == platform::AnalyticsRecord::Service::Engine && r.name == name &&
                !r.parameters.empty() && r.parameters[0].first == parameter) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<platform::FakeAnalytics> fake;
};

TEST_F(ModulesTest, TheBackendReachesThePlayerRecord) {
    IPlayerRecord& player = GameServices::Get<IPlayerRecord>();
    EXPECT_FALSE(player.IsTutorialFinish());
    PlayerManager::SaveTutorialFinish();
    EXPECT_TRUE(player.IsTutorialFinish());
    EXPECT_FALSE(player.IsTimeSale());
    SaveManager::Instance().SetInt(SaveKey::SaveFileName::player, "HeartCount", 2);
    SaveManager::Instance().SetString(SaveKey::SaveFileName::player, "HeartMaximumRecoverTime", Later(45));
    // The saved count of 2 becomes 6: the resume works the hearts out from the saved recover time
    // instead of trusting the old number.
    player.ResumeHeartTimer();
    EXPECT_EQ(PlayerManager::HeartCount(), 6);
    EXPECT_EQ(PlayerManager::HeartRecoverTimeSecProperty().Value(), 15);
}

TEST_F(ModulesTest, TheTapHeartFollowsTheHomeHelpPage) {
    auto page = GameServices::Get<IHomeHelpDialog>().PageProperty();
    ASSERT_TRUE(page);
    int seen = -1;
    // The subscription has no owner to end it and its lambda refers to the local seen, so it is
    // disposed by hand. Starting at -1 makes a missing call visible.
    auto subscription = page->Subscribe(engine::Owner::None(), [&](int p) { seen = p; });
    PlayerManager::HomeHelpDialogPageProperty().SetValue(2);
    EXPECT_EQ(seen, 2);
    subscription.Dispose();
    EXPECT_TRUE(GameServices::Get<IHomeHelpDialog>().CloseHeartProperty());
}

TEST_F(ModulesTest, TheOfficialAccountsRewardIsGrantedOnceAndReported) {
    GameEvents::OfficialSnsDialogShown().Raise();
    EXPECT_TRUE(PlayerManager::IsShowTwitterDialog());
    ISnsRewards& rewards = GameServices::Get<ISnsRewards>();
    EXPECT_FALSE(rewards.IsOfficialSnsRewarded());
    rewards.GrantOfficialSnsReward();
    // The repeated call checks that the reward is not given again; the candy count below is taken
    // after both.
    rewards.GrantOfficialSnsReward();
    EXPECT_TRUE(rewards.IsOfficialSnsRewarded());
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), 2);
    EXPECT_TRUE(SentEvent("Other", "OfficialTwitterReward"));
    fake->Clear();
    GameEvents::OfficialSnsTapped().Raise();
    EXPECT_TRUE(SentEvent("Other", "OfficialTwitter"));
}

TEST_F(ModulesTest, TheMainSceneSendsTheLoginAndItemUseIsReported) {
    GameEvents::MainSceneAwake().Raise();
    EXPECT_TRUE(SentEvent("Progress", "Login"));
    // Cleared so that the next check sees just what using the candy sends.
    fake->Clear();
    PlayerManager::UseCandy();
    EXPECT_TRUE(SentEvent("UseItem", "Candy"));
}

TEST_F(ModulesTest, EachDeliveredReplyIsRaised) {
    std::vector<int> delivered;
    // Subscribed before CharacterManager is first used, because creating it already delivers
    // replies. The last 2 in the expected list is the explicit receive.
    GameEvents::ReplyDelivered().Subscribe(GameServices::ProgramToken(),
                                           [&](int c) { delivered.push_back(c); });
    CharacterManager::Instance(); // the first run delivers 1 to 3
    TalkManager::LimeReceive(Character::Chara2Dravisk, false);
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, 2}));
}

TEST_F(ModulesTest, TheBonusVideoAndQuestRewardsReachTheAnalytics) {
    GameServices::Get<IAnalyticsDispatch>().Send(
        "Advertisement", {{"token", "Advertisement_Loginbonus"}, {"content", "Advertisement_Loginbonus"}});
    EXPECT_TRUE(SentEvent("Advertisement", "Advertisement_Loginbonus"));
    // The content value arrives as the name of the engine event's first parameter, which is why
    // LoginDay7 is what SentEvent looks for.
    GameServices::Get<IAnalyticsDispatch>().Send("GetQuestReward", {{"content", "LoginDay7"}});
    EXPECT_TRUE(SentEvent("GetQuestReward", "LoginDay7"));
}

} // namespace
} // namespace game::test
