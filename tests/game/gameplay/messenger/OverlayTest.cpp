/*
 * Checks the header, the footer, the help overlay and the arrival banner that lie over the
 * screens. The two rule tests call pure functions with plain values and need no scene. The others
 * run on the MessengerTest scene: they change the current screen or the saved player state, step
 * frames, and then look at the objects that should have reacted. Setting the current screen alone
 * is not taken to refresh the header, so tests follow it with UpdateUI or FadeUI. Expected times
 * are written as frame counts of 1/30 s.
 */
#include "MessengerFixture.h"

#include "game/gameplay/overlay/Footer.h"
#include "game/gameplay/overlay/FooterButton.h"
#include "game/gameplay/overlay/Help.h"
#include "game/gameplay/overlay/LimeNotification.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Powers = std::array<int, 8>;

// The row has eight places, and hearts beyond eight raise places from 1 to 2, again from the left.
// With 12 hearts, 12 - 8 = 4 places are double and the other four stay single, which adds up to
// 12. The timer splits 125 s into 2 minutes and 5 seconds, both padded to two digits.
TEST(HeaderRule, HeartsFillFromTheLeftAndTurnDoubleAboveEight) {
    EXPECT_EQ(Header::HeartPowers(0), (Powers{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Header::HeartPowers(3), (Powers{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Header::HeartPowers(8), (Powers{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Header::HeartPowers(9), (Powers{2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Header::HeartPowers(12), (Powers{2, 2, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(Header::HeartPowers(16), (Powers{2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Header::TimerText(125), "02:05後\n就能回復體力");
}

// Runs through 7 screens times 5 tabs. The chat and the quest screen have no tab of their own
// here, so each blocks the tab it belongs under: on TalkDetail only Talk is off, on Quest only
// MyPage.
TEST(FooterRule, OwnTabTalkOnTheChatAndMyPageOnQuestAreNotTappable) {
    const std::vector<ScreenState> tabs = {ScreenState::Friend, ScreenState::Talk, ScreenState::Home,
                                           ScreenState::Shop, ScreenState::MyPage};
    for (ScreenState current :
         {ScreenState::Home, ScreenState::Friend, ScreenState::Talk, ScreenState::TalkDetail,
          ScreenState::Shop, ScreenState::MyPage, ScreenState::Quest}) {
        for (ScreenState tab : tabs) {
            const bool off = tab == current ||
                             (current == ScreenState::TalkDetail && tab == ScreenState::Talk) ||
                             (current == ScreenState::Quest && tab == ScreenState::MyPage);
            EXPECT_EQ(Footer::IsTabInteractable(tab, current), !off)
                << EnumToName(tab) << " on " << EnumToName(current);
        }
    }
}

class OverlayTest : public MessengerTest {
protected:
    // The path is relative to the header object, and names are joined by slashes.
    static engine::GameObject* HeaderPart(const std::string& path) {
        return UIManager::Get<engine::GameObject>(UI::State::Header)->Find(path);
    }
    // Sets the screen without a slide, then refreshes the header so that its parts follow the
    // rules for Home.
    void OnHome() {
        ScreenManager::Instance()->SetCurrentScreen(ScreenState::Home);
        header->UpdateUI();
    }
};

// At 0 hearts with a video ready and a hit the refill button shows; one
// heart keeps it, two hide it. Shown again at a new 0, it lives 50 s from
// that show: the earlier timer does not hide it early.
TEST_F(OverlayTest, VideoRefillButtonShowsAtZeroHeartsAndLivesFiftySecondsFromItsLatestShow) {
    // Makes the chance test certain, so that only the heart count and the timer decide whether the
    // button is there.
    AlwaysHitFrequencies();
    OnHome();
    engine::GameObject* button = HeaderPart("ImgHeader/BtnMovieRecovery");
    ASSERT_NE(button, nullptr);
    PlayerManager::SaveHeartCount(0);
    Frames(30);
    EXPECT_TRUE(header->IsShowMovieButton());
    EXPECT_TRUE(button->ActiveSelf());
    PlayerManager::SaveHeartCount(1);
    Frames(30);
    EXPECT_TRUE(header->IsShowMovieButton()) << "one heart keeps it";
    PlayerManager::SaveHeartCount(2);
    Frames(30);
    EXPECT_FALSE(header->IsShowMovieButton()) << "two hearts hide it";
    EXPECT_FALSE(button->ActiveSelf());

    // Back from 2 to 0 starts the first show of this part, whose 50 s would run out 20 s after the
    // next change.
    PlayerManager::SaveHeartCount(0);
    Frames(30 * 30, 1.0f / 30.0f); // 30 s
    // Passing through 1 makes the following 0 a real change of the saved count; the button stays
    // through it but its time starts again.
    PlayerManager::SaveHeartCount(1);
    PlayerManager::SaveHeartCount(0); // shown anew
    Frames(30 * 30, 1.0f / 30.0f);    // 60 s after the first show, 30 after the second
    EXPECT_TRUE(header->IsShowMovieButton()) << "the first show's timer must not hide it";
    // 30 s and 22 s make 52 s since the latest show, just past its limit.
    Frames(22 * 30, 1.0f / 30.0f);
    EXPECT_FALSE(header->IsShowMovieButton()) << "gone 50 s after the latest show";
}

// A skipped or failed video leaves the hearts at 0 and a finished one fills them to the maximum.
// The button goes in all three cases, so a failed try cannot simply be tapped again.
TEST_F(OverlayTest, VideoRefillFillsTheHeartsOnlyWhenTheRewardIsEarned) {
    AlwaysHitFrequencies();
    OnHome();
    for (auto outcome :
         {FakeVideoAds::Outcome::Skip, FakeVideoAds::Outcome::Fail, FakeVideoAds::Outcome::Finish}) {
        // Each round starts from 3 and falls to 0, which brings the button back after the round
        // before hid it.
        PlayerManager::SaveHeartCount(3);
        PlayerManager::SaveHeartCount(0);
        Frames(10);
        ASSERT_TRUE(header->IsShowMovieButton());
        videos->outcome = outcome;
        header->OnTapMovieRecovery();
        Frames(20);
        EXPECT_FALSE(header->IsShowMovieButton());
        EXPECT_EQ(PlayerManager::HeartCount(),
                  outcome == FakeVideoAds::Outcome::Finish ? PlayerManager::GetMaximumHeart() : 0);
    }
    // Three videos were played but only the finished one reports, so the list holds a single
    // token. A report for a skip or a failure would make it longer.
    EXPECT_EQ(analytics->tokens, (std::vector<std::string>{"Advertisement_Reward"}));
}

// Hearts at 0 and a certain hit are not enough: without a loaded video the button stays hidden.
// The fake is set before the hearts drop, as the drop is what triggers the decision.
TEST_F(OverlayTest, NoVideoReadyNoRefillButton) {
    AlwaysHitFrequencies();
    videos->ready = false;
    OnHome();
    PlayerManager::SaveHeartCount(0);
    Frames(10);
    EXPECT_FALSE(header->IsShowMovieButton());
}

// Two slides in quick succession, then a refresh during a fade: one title
// stays, the newest.
TEST_F(OverlayTest, ANewTitleRemovesEveryEarlierOneAlsoWhileItFades) {
    ScreenManager* screens = ScreenManager::Instance();
    screens->SetCurrentScreen(ScreenState::Talk);
    // Only two frames pass between the slides, so the title of the first is still fading when the
    // second begins.
    header->FadeUI(ScreenState::Home, ScreenState::Talk);
    Frames(2);
    screens->SetCurrentScreen(ScreenState::Quest);
    header->FadeUI(ScreenState::Talk, ScreenState::Quest);
    Frames(2);
    screens->SetCurrentScreen(ScreenState::Shop);
    header->UpdateUI();
    Frames(2);
    std::vector<std::string> titles;
    for (engine::GameObject* title : header->TitleWrapper()->Children()) {
        // Titles already marked for destruction may still hang under the wrapper, so only the
        // living ones are compared.
        if (!title->IsDestroying()) {
            titles.push_back(title->GetComponent<engine::Text>()->GetText());
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"商店"}));
    Frames(30);
    // A second later the wrapper holds one child in total, so the replaced titles are really gone
    // and not just invisible.
    EXPECT_EQ(header->TitleWrapper()->ChildCount(), 1u);
}

// A slide into a screen with a help button ends with it shown, even when the
// screen before faded its help group out.
TEST_F(OverlayTest, HelpButtonRuleWinsOverARunningFadeOut) {
    engine::GameObject* help = HeaderPart("ImgHeader/BtnHelp");
    // Friend has a help button and Talk has none, so the pair of slides covers both directions of
    // the rule.
    ScreenManager::Instance()->SetCurrentScreen(ScreenState::Friend);
    header->FadeUI(ScreenState::Talk, ScreenState::Friend);
    Frames(30);
    EXPECT_TRUE(help->ActiveSelf());
    ScreenManager::Instance()->SetCurrentScreen(ScreenState::Talk);
    header->FadeUI(ScreenState::Friend, ScreenState::Talk);
    Frames(30);
    EXPECT_FALSE(help->ActiveSelf()) << "no help on the chat list";
}

// The unread badge follows the count property: it shows the number while chats are unread and
// hides at zero.
TEST_F(OverlayTest, FooterShowsTheUnreadCountAndTheMyPageBadge) {
    engine::GameObject* footer = UIManager::Get<engine::GameObject>(UI::State::Footer);
    engine::GameObject* badge = footer->Find("Root/Bg/BtnTalk/ImgTalkBadge");
    ASSERT_NE(badge, nullptr);
    CharacterManager::Instance();
    TalkManager::RefreshNotReadCount();
    const int unread = TalkManager::GetNotReadCountProperty().Value();
    ASSERT_GT(unread, 0) << "a new game has unread chats";
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(badge->Find("TxtBadgeCount")->GetComponent<engine::Text>()->GetText(), std::to_string(unread));
    // No refresh is called after the loop; marking the chats as read has to update the count and
    // hide the badge by itself.
    for (Character c : kAllCharacters) {
        TalkManager::SaveReadLime(c, true);
    }
    EXPECT_FALSE(badge->ActiveSelf());
    engine::GameObject* myPage = footer->Find("Root/Bg/BtnMyPage/ImgMyPageBadge");
    PlayerManager::SetFooterMyPageBadgeVisible();
    // Compared with the property and not with a fixed value, as the player state decides whether
    // the badge is due.
    EXPECT_EQ(myPage->ActiveSelf(), PlayerManager::FooterMyPageBadgeProperty().Value());
}

// The arrival banner: a tap before it has slid in does nothing; a tap after
// ends it and then runs its action; untouched it goes after 1.75 s.
TEST_F(OverlayTest, TheArrivalBannerTakesTapsOnceInAndEndsOnItsOwn) {
    int taps = 0;
    LimeNotification* banner = LimeNotification::Create([&taps] { ++taps; });
    ASSERT_NE(banner, nullptr);
    // A handle turns false once its object is destroyed, so the banner's end can be checked
    // without touching a dead pointer.
    engine::Handle<LimeNotification> handle(banner);
    Frames(10); // a third of a second
    banner->Tap();
    EXPECT_EQ(taps, 0);
    // 25 frames in total, about 0.83 s, by which time the banner is in and takes the tap.
    Frames(15);
    banner->Tap();
    EXPECT_EQ(taps, 1);
    Frames(2);
    EXPECT_FALSE(handle) << "gone after the tap";

    LimeNotification* second = LimeNotification::Create([&taps] { ++taps; });
    LimeNotification* third = LimeNotification::Create(nullptr);
    engine::Handle<LimeNotification> a(second), b(third);
    // 50 frames are about 1.67 s, just short of 1.75 s; ten more make 2 s. The count stays at 1
    // afterwards, because a banner that leaves untouched does not run its action.
    Frames(50);
    EXPECT_TRUE(a && b) << "each lives on its own";
    Frames(10);
    EXPECT_FALSE(a || b);
    EXPECT_EQ(taps, 1);
}

// A reply that arrives on the home screen brings the banner; one for the open
// chat does not.
TEST_F(OverlayTest, AReplyOutsideTheChatSlidesInTheBanner) {
    // Replies reach the banner through this presenter, which passes the tap action on to it.
    TalkManager::SetBannerPresenter(
        [](Character, std::function<void()> onTap) { LimeNotification::Create(std::move(onTap)); });
    CharacterManager::Instance();
    OnHome();
    TalkManager::LimeReceive(Character::Chara2Dravisk, true);
    // No frame is stepped before the check: the banner is created within the LimeReceive call.
    EXPECT_NE(engine::GameObject::FindObjectOfType<LimeNotification>(), nullptr);
}

// Quest is used because the help button on Home opens the heart help dialog instead of this
// overlay. While the overlay is up, the screen also reports itself as covered, and a tap takes it
// away within two frames.
TEST_F(OverlayTest, HelpOverlayCoversTheScreenUntilItsTap) {
    ScreenManager::Instance()->SetCurrentScreen(ScreenState::Quest);
    header->OnTapHelp();
    EXPECT_TRUE(Help::IsShowHelp());
    EXPECT_TRUE(Questions::ScreenCovered().Any());
    UIManager::Get<Help>(UI::State::Help)->OnClick();
    Frames(2);
    EXPECT_FALSE(Help::IsShowHelp());
}

} // namespace
} // namespace game::test
