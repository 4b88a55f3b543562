/*
 * Drives the real home screen and the tutorial script against recorded services. The fixture
 * registers the components and the recording dialog and analytics services, a test sets the saved
 * state, builds Home from its template and taps or shows it, and small engine steps let delays
 * pass. Results are read from the saved managers, the tile objects and the list of opened dialogs.
 * The tutorial tests call the script directly, pressing recorded dialog buttons where a step needs
 * them.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DialogRequest.h"
#include "game/framework/FrameworkModule.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IDialogOpener.h"
#include "game/framework/seams/IHouseAdDialog.h"
#include "game/framework/seams/ILoginBonus.h"
#include "game/gameplay/home/Home.h"
#include "game/gameplay/home/HomeCharacter.h"
#include "game/gameplay/home/HomeModule.h"
#include "game/gameplay/player/PlayerDialogs.h"
#include "game/gameplay/player/TutorialScript.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Records the dialogs asked for; each opens unless its number is refused.
class RecordingOpener : public IDialogOpener {
public:
    bool OpenDialog(const DialogRequest& request) override {
        // A refused dialog is not recorded, so Count and Last see only those that really opened.
        if (refused.count(request.dialogNo)) {
            return false;
        }
        opened.push_back(request);
        return true;
    }
    // Searches from the newest. The pointer leads into opened, so it holds only until that vector
    // grows or is cleared; null means no such dialog.
    const DialogRequest* Last(int dialogNo) const {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
            if (it->dialogNo == dialogNo) {
                return &*it;
            }
        }
        return nullptr;
    }
    int Count(int dialogNo) const {
        int n = 0;
        for (const DialogRequest& r : opened) {
            n += r.dialogNo == dialogNo ? 1 : 0;
        }
        return n;
    }
    std::vector<DialogRequest> opened;
    std::set<int> refused;
};

class RecordingAnalytics : public IAnalyticsDispatch {
public:
    // Keeps the event's name and drops its parameters.
    void Send(const std::string& name, const nlohmann::json&) override { sent.push_back(name); }
    std::vector<std::string> sent;
};

// Presses a recorded button: its closer runs the follow-up at once.
void Press(const DialogButtonAction& action) {
    // A failed check leaves only this function, so the calling test goes on. The closer given to
    // the action skips any closing animation and accepts an empty follow-up.
    ASSERT_TRUE(action);
    action([](std::function<void()> after, bool) {
        if (after) {
            after();
        }
    });
}

class HomeTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Component types must be registered before a template that uses them is instantiated in
        // MakeHome.
        FrameworkModule::RegisterComponents();
        HomeModule::RegisterComponents();
        opener = std::make_shared<RecordingOpener>();
        analytics = std::make_shared<RecordingAnalytics>();
        GameServices::Register<IDialogOpener>(opener);
        GameServices::Register<IAnalyticsDispatch>(analytics);
        PlayerManager::SaveVoiceCheckFinish(true);
    }

    // May return null, so callers check the result before using it. EXPECT is used because ASSERT
    // needs a function that returns void.
    Home* MakeHome() {
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Screen/Home");
        EXPECT_NE(object, nullptr);
        return object ? object->GetComponent<Home>() : nullptr;
    }

    // Advances in steps of 0.05 instead of one large jump, so chained delays can run one after the
    // other. 1.5 seconds take about 30 steps.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            engine::Engine::Step(0.05f);
        }
    }

    std::shared_ptr<RecordingOpener> opener;
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(HomeTest, TilesFollowTheRosterAndTheChats) {
    Home* home = MakeHome();
    ASSERT_NE(home, nullptr);
    const Character first = Character::Chara1Quellin;
    const Character locked = Character::Chara9Lisket;
    // The states are saved after Home was built, so the tiles have to follow the changes by
    // themselves. A locked tile stays visible, while a hidden one is switched off.
    CharacterManager::SaveCharaState(first, CharacterState::Unlock, false);
    CharacterManager::SaveCharaState(locked, CharacterState::Lock, false);
    CharacterManager::SaveCharaState(Character::Chara12Ebbert, CharacterState::Hidden, false);
    CharacterManager::SaveCharaState(Character::Chara11Idrane, CharacterState::CommingSoon, false);
    engine::GameObject* tile1 = home->Tile(first)->GetGameObject();
    EXPECT_TRUE(tile1->ActiveInHierarchy());
    EXPECT_TRUE(home->Tile(locked)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(home->Tile(Character::Chara12Ebbert)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(home->Tile(Character::Chara11Idrane)->GetGameObject()->Find("CommingSoon")->ActiveSelf());
    // His first message waits: the icon shows, the hearts do not.
    ASSERT_EQ(TalkManager::GetTalkState(first), TalkState::Send);
    EXPECT_TRUE(tile1->Find("MessageIcon")->ActiveSelf());
    EXPECT_FALSE(tile1->Find("Hearts")->ActiveSelf());
}

TEST_F(HomeTest, HeartsHurryTheReplyAndTheTenthDeliversIt) {
    Home* home = MakeHome();
    ASSERT_NE(home, nullptr);
    const Character c = Character::Chara1Quellin;
    CharacterManager::SaveCharaState(c, CharacterState::Unlock, false);
    TalkManager::SaveTalkState(c, TalkState::Wait);
    TalkManager::SaveLimeReceiveTime(c, 3600);
    HomeCharacter* tile = home->Tile(c);
    EXPECT_TRUE(tile->GetGameObject()->Find("Hearts")->ActiveSelf());
    for (int i = 1; i <= 9; ++i) {
        // Refilled before each tap, so the expected rest is 4 every time and the player cannot run
        // out before the tenth heart.
        PlayerManager::SaveHeartCount(5);
        home->TapCharacter(c);
        EXPECT_EQ(PlayerManager::HeartCount(), 4) << "each tap takes one heart";
        EXPECT_EQ(CharacterManager::GetHeartCount(c), i);
        EXPECT_EQ(tile->LitHearts(), i) << "every icon is drawn again";
    }
    // Nine hearts are not enough; the state may change only with the next one.
    EXPECT_EQ(TalkManager::GetTalkState(c), TalkState::Wait);
    PlayerManager::SaveHeartCount(5);
    home->TapCharacter(c);
    EXPECT_EQ(TalkManager::GetTalkState(c), TalkState::Send) << "the tenth heart brings his reply now";
    // The hearts are used up by the reply, so the count and the icons start again from zero.
    EXPECT_EQ(CharacterManager::GetHeartCount(c), 0);
    EXPECT_EQ(tile->LitHearts(), 0);
    EXPECT_EQ(PlayerManager::HeartCount(), 4);
}

TEST_F(HomeTest, WithoutHeartsTheLostHeartHelpShowsOnce) {
    Home* home = MakeHome();
    ASSERT_NE(home, nullptr);
    const Character c = Character::Chara1Quellin;
    CharacterManager::SaveCharaState(c, CharacterState::Unlock, false);
    TalkManager::SaveTalkState(c, TalkState::Wait);
    PlayerManager::SaveHeartCount(0);
    home->TapCharacter(c);
    // The second tap must not open the help again, and neither tap may add a heart to the
    // character.
    home->TapCharacter(c);
    EXPECT_EQ(opener->Count(PlayerDialogs::kLostHeart), 1);
    EXPECT_EQ(CharacterManager::GetHeartCount(c), 0);
}

TEST_F(HomeTest, ALockedTileTellsItsReleaseAndAHiddenOneDoesNothing) {
    Home* home = MakeHome();
    ASSERT_NE(home, nullptr);
    CharacterManager::SaveCharaState(Character::Chara9Lisket, CharacterState::Lock, false);
    home->TapCharacter(Character::Chara9Lisket);
    EXPECT_EQ(opener->Count(PlayerDialogs::kNotReleaseCharacter), 1);
    CharacterManager::SaveCharaState(Character::Chara12Ebbert, CharacterState::Hidden, false);
    home->TapCharacter(Character::Chara12Ebbert);
    // Counts all dialogs, not just the release one, so the hidden tile may not open anything. The
    // single entry is from the locked tile before.
    EXPECT_EQ(opener->opened.size(), 1u);
}

TEST_F(HomeTest, TheShowChainStartsTheSavedTutorialStep) {
    struct Case {
        Tutorial step;
        int dialog; // what opens within a second and a half (0: nothing)
    };
    // MessageSend is saved but Home opens nothing for it: that step belongs to the first answer in
    // the chat. The others need up to a second before their dialog, which the one and a half
    // seconds cover.
    for (const Case& c : {Case{Tutorial::NewMessage, PlayerDialogs::kTutorialReleaseCharacter},
                          Case{Tutorial::MessageSend, 0}, Case{Tutorial::HomeHelp, PlayerDialogs::kHomeHelp},
                          Case{Tutorial::End, PlayerDialogs::kTutorialEnd}}) {
        opener->opened.clear();
        PlayerManager::SaveTutorialProgress(c.step);
        Home* home = MakeHome();
        ASSERT_NE(home, nullptr);
        home->Show();
        Seconds(1.5f);
        if (c.dialog) {
            EXPECT_EQ(opener->Count(c.dialog), 1) << EnumToName(c.step);
        } else {
            EXPECT_TRUE(opener->opened.empty()) << EnumToName(c.step);
        }
        // Every case builds its own Home. The old one is destroyed and a step is run, so that it
        // cannot open dialogs during the next case.
        engine::Destroy(home->GetGameObject());
        engine::Engine::Step(0.05f);
        GameServices::Register<IDialogOpener>(opener);
        PlayerManager::SaveTutorialProgress(Tutorial::NameChange);
    }
}

// A login bonus that is due and closes at once, and a house ad that may
// show (or not) and closes at once; both record what was asked.
class ClosingLoginBonus : public ILoginBonus {
public:
    // Due only until it has been shown, so a second question in the same pass gets a no.
    bool CanShow() override { return !shown; }
    void Show(std::function<void()> onClosed) override {
        shown = true;
        if (onClosed) {
            onClosed();
        }
    }
    bool shown = false;
};

class ClosingHouseAd : public IHouseAdDialog {
public:
    bool CheckDisplayHouseAd() override { return allowed; }
    void ShowHouseAdDialog(std::function<void()> closed) override {
        ++shown;
        if (closed) {
            closed();
        }
    }
    bool allowed = true;
    int shown = 0;
};

// Follows the chain from Show through the login bonus and the house ad to the sale, each link
// started by the close of the one before. When the house ad may not show, the chain ends there and
// no sale is offered, even though one is running.
TEST_F(HomeTest, TheLoginBonusCloseOffersTheHouseAdThenTheSale) {
    PlayerManager::SaveTutorialFinish();
    CommonManager::SetTimeSaleEndHour(2, Constant::TimeSaleType::PrologueFinish);
    for (const bool allowed : {false, true}) {
        auto bonus = std::make_shared<ClosingLoginBonus>();
        auto houseAd = std::make_shared<ClosingHouseAd>();
        houseAd->allowed = allowed;
        // Fresh doubles replace those of the pass before, since a bonus already shown would no
        // longer be due and would not start the chain.
        GameServices::Register<ILoginBonus>(bonus);
        GameServices::Register<IHouseAdDialog>(houseAd);
        opener->opened.clear();
        Home* home = MakeHome();
        ASSERT_NE(home, nullptr);
        home->Show();
        Seconds(0.5f);
        EXPECT_TRUE(bonus->shown);
        EXPECT_EQ(houseAd->shown, allowed ? 1 : 0);
        // The sale's offer follows the house ad's close only.
        EXPECT_EQ(opener->Count(PlayerDialogs::kTimeSale), allowed ? 1 : 0) << allowed;
        engine::Destroy(home->GetGameObject());
        engine::Engine::Step(0.05f);
    }
}

// Reuses the services of HomeTest; these tests build no Home themselves.
class TutorialTest : public HomeTest {};

TEST_F(TutorialTest, TheFirstMessageStepBlocksForASecondThenMovesOn) {
    PlayerManager::SaveTutorialProgress(Tutorial::NewMessage);
    TutorialScript::TutorialStart(Tutorial::NewMessage);
    EXPECT_TRUE(TutorialScript::IsInputBlocked());
    EXPECT_TRUE(opener->opened.empty());
    // Just over the one second for which input is blocked.
    Seconds(1.1f);
    EXPECT_FALSE(TutorialScript::IsInputBlocked());
    const DialogRequest* release = opener->Last(PlayerDialogs::kTutorialReleaseCharacter);
    ASSERT_NE(release, nullptr);
    Press(release->center);
    // The button's press moves the tutorial on, not the opening of the dialog.
    EXPECT_EQ(PlayerManager::GetTutorialProgress(), Tutorial::MessageSend);
}

TEST_F(TutorialTest, TheFirstAnswerCountsBeforeItsDialogAndLeadsHome) {
    PlayerManager::SaveTutorialProgress(Tutorial::MessageSend);
    TutorialScript::TutorialStart(Tutorial::MessageSend);
    // Progress is saved as soon as the step starts, before the gauge dialog is answered. A player
    // who leaves while it is open therefore resumes at HomeHelp instead of repeating this step.
    EXPECT_EQ(PlayerManager::GetTutorialProgress(), Tutorial::HomeHelp);
    const DialogRequest* gauge = opener->Last(PlayerDialogs::kConfirmLoveGauge);
    ASSERT_NE(gauge, nullptr);
    Press(gauge->center);
    EXPECT_FALSE(TutorialScript::IsInputBlocked());
}

TEST_F(TutorialTest, TheHeartHelpStepOpensTheHelpAfterASecond) {
    PlayerManager::SaveTutorialProgress(Tutorial::HomeHelp);
    TutorialScript::TutorialStart(Tutorial::HomeHelp);
    EXPECT_TRUE(TutorialScript::IsInputBlocked());
    Seconds(1.1f);
    EXPECT_FALSE(TutorialScript::IsInputBlocked());
    EXPECT_EQ(opener->Count(PlayerDialogs::kHomeHelp), 1);
    // Stays false while the help is open. Compare the refused help further down, where it turns
    // true because no dialog is left to close.
    EXPECT_FALSE(PlayerManager::CloseHeartInDialogProperty().Value());
}

TEST_F(TutorialTest, TheEndFinishesSendsTheEventAndStartsTheSale) {
    PlayerManager::SaveTutorialProgress(Tutorial::End);
    TutorialScript::TutorialStart(Tutorial::End);
    EXPECT_TRUE(PlayerManager::IsTutorialFinish());
    EXPECT_EQ(PlayerManager::GetTutorialProgress(), Tutorial::End);
    EXPECT_EQ(opener->Count(PlayerDialogs::kTutorialEnd), 1);
    // Comparing the whole list also proves that the event is sent exactly once.
    EXPECT_EQ(analytics->sent, (std::vector<std::string>{AnalyticsEvents::TutorialComplete}));
    EXPECT_TRUE(PlayerManager::IsTimeSale());
}

TEST_F(TutorialTest, AMissingDialogPassesItsStepInsteadOfSticking) {
    // Both dialogs that would carry the tutorial on are refused, so the script has to advance
    // without a button press. Otherwise the player would be stuck behind a dialog that never came.
    opener->refused = {PlayerDialogs::kTutorialReleaseCharacter, PlayerDialogs::kHomeHelp};
    PlayerManager::SaveTutorialProgress(Tutorial::NewMessage);
    TutorialScript::TutorialStart(Tutorial::NewMessage);
    Seconds(1.1f);
    EXPECT_FALSE(TutorialScript::IsInputBlocked());
    EXPECT_EQ(PlayerManager::GetTutorialProgress(), Tutorial::MessageSend);

    PlayerManager::SaveTutorialProgress(Tutorial::HomeHelp);
    TutorialScript::TutorialStart(Tutorial::HomeHelp);
    // Longer than the step's own second, as the end of the tutorial has to follow within the same
    // wait.
    Seconds(1.5f);
    EXPECT_FALSE(TutorialScript::IsInputBlocked());
    EXPECT_TRUE(PlayerManager::IsTutorialFinish()) << "the help was passed and the end followed";
    EXPECT_TRUE(PlayerManager::CloseHeartInDialogProperty().Value());
}

// Uses the largest unit that fits and rounds down. 5400 seconds are one and a half hours and show
// 1 hour, 3599 are one second short of an hour and show 59 minutes, and below a minute the seconds
// themselves are shown.
TEST(TimeSaleTextTest, WholeHoursMinutesOrSeconds) {
    EXPECT_EQ(PlayerDialogs::TimeSaleLeftText(5400), "剩下1小時");
    EXPECT_EQ(PlayerDialogs::TimeSaleLeftText(3599), "剩下59分");
    EXPECT_EQ(PlayerDialogs::TimeSaleLeftText(59), "剩下59秒");
}

} // namespace
} // namespace game::test
