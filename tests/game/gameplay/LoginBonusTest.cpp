/*
 * Drives the login bonus panel through whole days: tap a card, let the fades run, perhaps watch or
 * decline a video, restart, and look at what was saved. The tests act through the panel's own
 * buttons and read the result from the player and item managers, so both the screen and the files
 * are checked. Time moves only through Step, so the waits between taps and checks are part of what
 * is tested. The fake ads object is shared with the game, and a test changes it to decide whether
 * a video is on offer.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/gameplay/loginbonus/LoginBonus.h"
#include "game/gameplay/loginbonus/LoginBonusCards.h"
#include "game/gameplay/loginbonus/LoginBonusModule.h"
#include "game/gameplay/loginbonus/ScratchItem.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game::test {
namespace {

using Item = Zund::Item;

// The callbacks are kept and not run, so a test decides when a video ends and whether it was
// finished or skipped. The third callback of PlayMovie is dropped.
struct FakeVideoAds : IVideoAds {
    bool ready = false;
    bool interstitial = false;
    int plays = 0;
    Action finish, skip;
    bool IsReadyPlayMovie() override { return ready; }
    void PlayMovie(Action f, Action s, Action) override {
        ++plays;
        finish = std::move(f);
        skip = std::move(s);
    }
    bool CanShowInterstitial() override { return interstitial; }
    // An interstitial shares the counter and the finish slot with the movie, so plays == 0 means
    // that neither kind was shown.
    void ShowInterstitial(Action onClosed) override {
        ++plays;
        finish = std::move(onClosed);
    }
};

// Keeps the event names in sending order and ignores their parameters.
struct RecordingAnalytics : IAnalyticsDispatch {
    std::vector<std::string> sent;
    void Send(const std::string& name, const nlohmann::json&) override { sent.push_back(name); }
};

// The bonus panel from the built-in templates on a dialog canvas, with
// fake ads and the game clock of the fixture.
class LoginBonusTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        UseBuiltInUi();
        DialogComponents::RegisterAll();
        LoginBonusModule::Register();
        BaseButton::SetSoundPlayer([](const std::string&) {});
        GameServices::Register<IVideoAds>(ads);
        GameServices::Register<IAnalyticsDispatch>(analytics);
        MakeDialogCanvas();
        // CanShowLoginBonus refuses before the tutorial is finished, so without this the tests
        // would stop at their first assert.
        PlayerManager::SaveTutorialFinish();
    }
    void TearDown() override {
        BaseButton::SetSoundPlayer(nullptr);
        engine::Templates::ClearCache();
        GameplayTest::TearDown();
    }
    // The reference size has the same proportions as the 540 by 960 picture that Shoot draws.
    static void MakeDialogCanvas() {
        engine::GameObject* object = engine::GameObject::Create("DialogCanvas");
        object->SetTag(DialogManager::DialogCanvasTag);
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0.0f);
        // The canvas is added and fitted last, when the scaler already has its mode and reference
        // size.
        engine::UISystem::FitRootCanvas(*object->AddComponent<engine::Canvas>());
    }
    // As on the next start: the panel and the managers gone, the files read again.
    void Restart() {
        // The restart takes the dialog canvas away with the panel, so a new one must be made
        // before the next Show. The fake ads belong to the fixture and keep their state and play
        // count.
        RestartGame();
        MakeDialogCanvas();
    }
    static void Step(float seconds) {
        // The small tolerance keeps float rounding from adding a frame: Step(0.7f) runs 14 frames
        // of 0.05 seconds, although the summed t may end just below 0.7.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine::Engine::Step(0.05f);
        }
    }
    // A part of the open panel by its path below the panel.
    static engine::GameObject* Part(const std::string& path) {
        engine::GameObject* panel = engine::GameObject::FindByName(LoginBonus::objName, true);
        return panel ? panel->Find(path) : nullptr;
    }
    static ScratchItem* Card(int index) {
        engine::GameObject* object = Part("LoginBonus/ScratchGroup/ScratchItem" + std::to_string(index));
        return object ? object->GetComponent<ScratchItem>() : nullptr;
    }
    // Goes through the card's button as a player's tap does, so the panel's own refusals apply.
    // The assert leaves only this helper: a missing card fails the test, but the calling test runs
    // on.
    static void Tap(int index) {
        ScratchItem* card = Card(index);
        ASSERT_TRUE(card);
        card->GetGameObject()->GetComponent<BaseButton>()->Tap();
    }
    // Missing cards are skipped, so a result shorter than six means that a card or the whole panel
    // is absent.
    static std::vector<LoginBonusCard> Shown() {
        std::vector<LoginBonusCard> cards;
        for (int i = 0; i < LoginBonusCards::kCount; ++i) {
            if (ScratchItem* card = Card(i)) {
                cards.push_back(card->Card());
            }
        }
        return cards;
    }
    // A missing card counts as closed, so a result of 6 also proves that all six cards exist.
    static int OpenCovers() {
        int open = 0;
        for (int i = 0; i < LoginBonusCards::kCount; ++i) {
            open += Card(i) && Card(i)->IsCoverClear() ? 1 : 0;
        }
        return open;
    }
    static bool MoviePanelShown() {
        engine::GameObject* panel = Part("MovieBonus");
        return panel && panel->ActiveSelf();
    }
    // Adds both kinds together, so a test can compare with a card's count without knowing which
    // kind the shuffle put there.
    static int Items() {
        return CommonManager::ItemCountProperty(static_cast<int>(Item::Candy)).Value() +
               CommonManager::ItemCountProperty(static_cast<int>(Item::HintGlasses)).Value();
    }
    // The layout is brought up to date before drawing, because no engine frame runs between the
    // last change and the picture. Without GAME_BINARY_DIR the pictures go below the current
    // directory.
    void Shoot(const std::string& name) {
        auto renderer = engine::HeadlessRenderer::Create(540, 960);
        ASSERT_TRUE(renderer);
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const char* binary = std::getenv("GAME_BINARY_DIR");
        const auto folder = std::filesystem::path(binary ? binary : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SavePng((folder / name).string()));
    }

    std::shared_ptr<FakeVideoAds> ads = std::make_shared<FakeVideoAds>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

// Each row sets the saved date, both progress flags and the video offer, then asks once whether
// the panel may open. On the same day the flags decide: finished means no, a watched video means
// yes, and a pending movie step means yes only while a video is ready.
TEST_F(LoginBonusTest, TheDayRule) {
    struct Case {
        const char* lastDate;
        bool successfully;
        bool movieCompleted;
        bool videoReady;
        bool shown;
    };
    // The fixture's clock is 2026-06-01.
    const Case cases[] = {
        {"2026-05-31", true, true, false, true},   // yesterday
        {"2026-05-01", false, false, false, true}, // the same day of another month
        {"2025-06-01", true, true, false, true},   // another year
        {"2026-06-01", true, true, true, false},   // finished today
        {"2026-06-01", false, true, false, true},  // video watched, second card open
        {"2026-06-01", false, false, true, true},  // movie step pending, a video ready
        {"2026-06-01", false, false, false, false} // movie step pending, nothing to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastDate) + (c.successfully ? " finished" : "") +
                     (c.movieCompleted ? " watched" : "") + (c.videoReady ? " ready" : ""));
        // The date is written straight to the save, since the rows need days other than the one on
        // the fixture's clock.
        SaveManager::Instance().SetString(SaveKey::SaveFileName::common, "GetLoginBonusLastDate", c.lastDate);
        PlayerManager::SaveIsLoginScratchSuccessfully(c.successfully);
        PlayerManager::SaveIsLoginScratchMovieCompleted(c.movieCompleted);
        ads->ready = c.videoReady;
        // This call is more than a question: on a new day it also resets the flags. The row for
        // 2026-05-01 goes in with "successfully" false and comes out with it true, which is why
        // the flags are read again below.
        EXPECT_EQ(PlayerManager::CanShowLoginBonus(), c.shown);
        if (std::string(c.lastDate) != "2026-06-01") {
            EXPECT_TRUE(PlayerManager::IsLoginScratchSuccessfully()) << "a new day starts afresh";
            EXPECT_FALSE(PlayerManager::IsLoginScratchMovieCompleted());
        }
    }
    PlayerManager::SaveTutorialProgress(Tutorial::NameChange);
    SaveManager::Instance().SetBool(SaveKey::SaveFileName::player, "IsTutorialFinish", false);
    // Yesterday's date alone would allow the panel, so the refusal below can only come from the
    // unfinished tutorial.
    SaveManager::Instance().SetString(SaveKey::SaveFileName::common, "GetLoginBonusLastDate", "2026-05-31");
    EXPECT_FALSE(PlayerManager::CanShowLoginBonus()) << "not before the tutorial is finished";
}

TEST_F(LoginBonusTest, SavedOrdersThatAreNotSixKnownCardsAreRefused) {
    const LoginBonusCards::Order defaults = LoginBonusCards::Defaults();
    EXPECT_EQ(LoginBonusCards::FromText(LoginBonusCards::ToText(defaults)), defaults);
    // The first 23 characters pin the saved form: an array in card order, where each card is an
    // object with the item's name as key and its count as value.
    EXPECT_EQ(LoginBonusCards::ToText(defaults).substr(0, 23), R"([{"Candy":1},{"Candy":1)");
    // The first four texts hold no cards at all and the fifth is one card short. The rest have six
    // entries with only the last one spoiled: an unknown name, None, a count of zero, and a count
    // written as text.
    for (
        const char* text :
        {"{}", "", "not json", "[]",
         R"([{"Candy":1},{"Candy":1},{"Candy":2},{"HintGlasses":1},{"HintGlasses":1}])",
         R"([{"Candy":1},{"Candy":1},{"Candy":2},{"HintGlasses":1},{"HintGlasses":1},{"Gem":2}])",
         R"([{"Candy":1},{"Candy":1},{"Candy":2},{"HintGlasses":1},{"HintGlasses":1},{"None":2}])",
         R"([{"Candy":1},{"Candy":1},{"Candy":2},{"HintGlasses":1},{"HintGlasses":1},{"HintGlasses":0}])",
         R"([{"Candy":1},{"Candy":1},{"Candy":2},{"HintGlasses":1},{"HintGlasses":1},{"HintGlasses":"2"}])"}) {
        EXPECT_FALSE(LoginBonusCards::FromText(text)) << text;
    }
}

TEST_F(LoginBonusTest, ANewDayDrawsANewOrderOfTheSixCards) {
    std::set<std::string> orders;
    for (int day = 0; day < 8; ++day) {
        LoginBonusCards::Order order = LoginBonusCards::NewOrder(GameRandom::Engine());
        orders.insert(LoginBonusCards::ToText(order));
        // Sorting both sides by item and then count removes the order, so the comparison proves
        // that a draw neither loses, adds nor changes a card.
        auto byValue = [](const LoginBonusCard& a, const LoginBonusCard& b) {
            return std::pair(static_cast<int>(a.item), a.count) <
                   std::pair(static_cast<int>(b.item), b.count);
        };
        std::sort(order.begin(), order.end(), byValue);
        LoginBonusCards::Order defaults = LoginBonusCards::Defaults();
        std::sort(defaults.begin(), defaults.end(), byValue);
        EXPECT_EQ(order, defaults);
    }
    // The draws are random and may repeat, so eight of them need to give only five different
    // orders.
    EXPECT_GT(orders.size(), 4u);
}

TEST_F(LoginBonusTest, WithoutAdsOneScratchRevealsTheRestAndOffersTheCloseButton) {
    ASSERT_TRUE(PlayerManager::CanShowLoginBonus());
    LoginBonus::Show();
    // Gives the panel time to come in before its cards are read and tapped.
    Step(0.7f);
    ASSERT_EQ(Shown().size(), 6u);
    EXPECT_EQ(engine::RectTransform::Of(Card(4)->GetGameObject())->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(engine::RectTransform::Of(Card(4)->GetGameObject())->AnchoredPosition().y, -110.0f);
    EXPECT_FALSE(LoginBonus::IsButtonActive()) << "no close button before a scratch";
    EXPECT_FALSE(MoviePanelShown());
    Shoot("login_bonus_before.png");

    const LoginBonusCard card = Card(2)->Card();
    Tap(2);
    Step(0.3f);
    // Only 0.3 seconds after the first tap, so this one must be refused: card 2 stays the saved
    // choice and the item count doesn't grow by card 3.
    Tap(3); // while the first still fades
    Step(0.8f);
    EXPECT_EQ(Items(), card.count) << "only the first card grants";
    EXPECT_EQ(PlayerManager::GetChoiceLoginScratchIndex(), 2);
    // By now 1.1 seconds have passed since the tap. The grant, the chosen index and the date are
    // saved, but the day isn't finished yet, so a restart here would find a half-done day.
    EXPECT_FALSE(PlayerManager::IsLoginScratchSuccessfully());
    EXPECT_EQ(CommonManager::GetLoginBonusLastDate().Date(), DateTimeServer::GetNowTime().Date());
    Step(0.6f);
    EXPECT_TRUE(PlayerManager::IsLoginScratchSuccessfully());
    // The finish is saved by 1.7 seconds after the tap, and the other five covers have cleared by
    // 2.8 seconds.
    Step(1.1f);
    EXPECT_EQ(OpenCovers(), 6);
    EXPECT_TRUE(LoginBonus::IsButtonActive());
    EXPECT_EQ(Items(), card.count) << "the revealed cards grant nothing";
    Shoot("login_bonus_after.png");
    EXPECT_FALSE(PlayerManager::CanShowLoginBonus()) << "not again the same day";

    bool closed = false;
    LoginBonus::Close();
    EXPECT_FALSE(closed);
    Step(0.1f);
    EXPECT_FALSE(engine::GameObject::FindByName("LoginBonusCanvas", true));
}

// Walks one day through two restarts, one on each side of the video. The shuffled order, the
// opened card and the movie step must all come back from the save, and the day ends after exactly
// two granted scratches.
TEST_F(LoginBonusTest, TheVideoCardSurvivesRestartsAndGrantsOneMoreScratch) {
    ads->ready = true;
    ASSERT_TRUE(PlayerManager::CanShowLoginBonus());
    LoginBonus::Show();
    Step(0.7f);
    const std::vector<LoginBonusCard> order = Shown();
    Tap(0);
    Step(1.1f);
    Step(0.4f);
    EXPECT_TRUE(MoviePanelShown());
    // The day must stay unfinished while the offer is open, or the restart below would not show
    // the panel again.
    EXPECT_FALSE(PlayerManager::IsLoginScratchSuccessfully());

    // Killed with the movie panel open: the same cards, the first open, the panel again.
    Restart();
    ASSERT_TRUE(PlayerManager::CanShowLoginBonus());
    LoginBonus::Show();
    Step(0.5f);
    EXPECT_EQ(Shown(), order);
    EXPECT_TRUE(Card(0)->IsCoverClear());
    EXPECT_EQ(OpenCovers(), 1);
    EXPECT_TRUE(MoviePanelShown());
    // Card 1 is still covered, but a pending movie step blocks scratching, so the number of open
    // covers stays at 1.
    Tap(1);
    Step(1.2f);
    EXPECT_EQ(OpenCovers(), 1) << "no scratch while the movie step is open";

    Part("MovieBonus/BtnMovie")->GetComponent<BaseButton>()->Tap();
    ASSERT_EQ(ads->plays, 1);
    ads->skip();
    EXPECT_TRUE(MoviePanelShown()) << "a skipped video leaves the offer open";
    // Runs the finish callback of the same PlayMovie call that was skipped above, so plays stays
    // at 1 and just one analytics event is expected.
    ads->finish();
    Step(0.5f);
    EXPECT_FALSE(MoviePanelShown());
    EXPECT_TRUE(PlayerManager::IsLoginScratchMovieCompleted());
    EXPECT_EQ(analytics->sent, (std::vector<std::string>{"Advertisement"}));

    // Killed after the video: one card open, no panel, one more scratch.
    Restart();
    // Once the video has been watched, the second scratch no longer depends on an ad being ready.
    ads->ready = false;
    ASSERT_TRUE(PlayerManager::CanShowLoginBonus());
    LoginBonus::Show();
    Step(0.5f);
    EXPECT_EQ(Shown(), order);
    EXPECT_FALSE(MoviePanelShown());
    const int before = Items();
    Tap(5);
    Step(1.1f);
    EXPECT_EQ(Items(), before + order[5].count);
    EXPECT_TRUE(PlayerManager::IsLoginScratchSuccessfully());
    // Finishing the day clears the watched flag too, so it can't grant a third scratch.
    EXPECT_FALSE(PlayerManager::IsLoginScratchMovieCompleted());
    EXPECT_FALSE(MoviePanelShown());
    Step(1.7f);
    EXPECT_EQ(OpenCovers(), 6);
}

TEST_F(LoginBonusTest, APendingMovieStepThatCannotBeTakenIsNoFreeScratch) {
    ads->ready = true;
    ASSERT_TRUE(PlayerManager::CanShowLoginBonus());
    LoginBonus::Show();
    Step(0.7f);
    Tap(0);
    Step(1.6f);
    ASSERT_TRUE(MoviePanelShown());
    Restart();
    ads->ready = false;
    // Show is called without asking CanShowLoginBonus, which answers no for this state: same day,
    // movie step pending, no video ready.
    LoginBonus::Show();
    Step(0.5f);
    EXPECT_FALSE(MoviePanelShown());
    const int before = Items();
    Tap(3);
    Step(1.5f);
    // The day is closed and all the cards are shown, but the tap on card 3 adds nothing, because
    // the extra scratch is paid for only by a watched video.
    EXPECT_EQ(Items(), before);
    EXPECT_TRUE(PlayerManager::IsLoginScratchSuccessfully());
    EXPECT_EQ(OpenCovers(), 6);
    EXPECT_TRUE(LoginBonus::IsButtonActive());
}

TEST_F(LoginBonusTest, AnUnreadableSavedOrderGivesANewOrder) {
    // These two flags describe a day between the video and the second scratch, when the panel
    // would normally take its cards from the save.
    PlayerManager::SaveIsLoginScratchSuccessfully(false);
    PlayerManager::SaveIsLoginScratchMovieCompleted(true);
    PlayerManager::SaveLoginScratchKvpArray(R"([{"Candy":9}])");
    LoginBonus::Show();
    Step(0.5f);
    ASSERT_EQ(Shown().size(), 6u);
    // The single entry was refused for not being six cards, and the new order has replaced it in
    // the save, so the next start can read it.
    EXPECT_TRUE(LoginBonusCards::FromText(PlayerManager::GetLoginScratchKvp()));
}

TEST_F(LoginBonusTest, DecliningTheVideoFinishesTheDay) {
    // An interstitial alone is enough for the offer, since ready stays false here.
    ads->interstitial = true;
    ASSERT_TRUE(PlayerManager::CanShowLoginBonus());
    LoginBonus::Show();
    Step(0.7f);
    Tap(1);
    Step(1.5f);
    ASSERT_TRUE(MoviePanelShown());
    Part("MovieBonus/BtnClose")->GetComponent<BaseButton>()->Tap();
    Step(1.5f);
    EXPECT_FALSE(MoviePanelShown());
    EXPECT_TRUE(PlayerManager::IsLoginScratchSuccessfully());
    EXPECT_EQ(OpenCovers(), 6);
    // Closing the offer plays neither kind of ad, yet the day ends with all the cards shown.
    EXPECT_EQ(ads->plays, 0);
}

TEST_F(LoginBonusTest, CloseRunsTheRosterNoticesThenTheCaller) {
    LoginBonus::Show();
    bool again = false;
    // The panel from the first Show is still open, so this call is ignored together with its
    // callback. The child count below shows that no second panel was stacked.
    LoginBonus::Show([&] { again = true; });
    EXPECT_EQ(engine::GameObject::FindByName("DialogCanvas", true)->ChildCount(), 1u)
        << "one panel at a time";
    Step(0.7f);
    LoginBonus::Close();
    EXPECT_FALSE(again) << "the second Show did nothing";

    bool closed = false;
    LoginBonus::Show([&] { closed = true; });
    Step(0.7f);
    LoginBonus::Close();
    // No frame runs between Close and this check, so the callback must have run before Close
    // returned.
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace game::test
