/*
 * Checks how ScreenManager moves between screens: plain, fading and sliding changes, screens made
 * on demand, the date change stop, the transition ad rule, swiping back and the kept root canvas.
 * A test calls Start, asks for a change, then steps simulated frames until the outcome can be
 * read. ScreenSwipeTest builds on ScreenManagerTest and feeds pointer events through a scripted
 * queue. Outcomes are read from counters on the screens, their positions and sorting orders, and
 * the number of BlockScreen objects, which has to be back at zero once a transition is over.
 */
#include "ScreenTestSupport.h"

#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IHeader.h"
#include "game/framework/seams/IScreenFactory.h"
#include "game/framework/seams/IStory.h"
#include "game/framework/seams/Questions.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Home is pink and Friend blue, so the saved fade picture tells which of the two lies under the
// cover.
const engine::Color kPink = engine::Color::FromBytes(0xf6, 0xb8, 0xcc);
const engine::Color kBlue = engine::Color::FromBytes(0x9c, 0xc8, 0xf0);
const engine::Color kGreen = engine::Color::FromBytes(0xb4, 0xe0, 0xa8);

// SetUp only adds the screens and opens none. Each test calls Start itself, which lets it register
// services first; the ad test needs that to watch the very first show of Home.
class ScreenManagerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        BuildScene();
        home = AddScreen(ScreenState::Home, kPink);
        friendScreen = AddScreen(ScreenState::Friend, kBlue);
        myPage = AddScreen(ScreenState::MyPage, kGreen, true, ScreenState::Home);
        // Quest names My Page as its last argument, and that is the screen a swipe on Quest
        // uncovers and returns to in the swipe tests.
        quest = AddScreen(ScreenState::Quest, kBlue, true, ScreenState::MyPage);
    }
    ScreenManager* Nav() { return ScreenManager::Instance(); }

    // Null until SetUp has run; the tests read the show, hide and initialise counters through
    // these pointers.
    CountingScreen* home = nullptr;
    CountingScreen* friendScreen = nullptr;
    CountingScreen* myPage = nullptr;
    CountingScreen* quest = nullptr;
};

TEST_F(ScreenManagerTest, ContainerOpensTheDefaultScreenAtOnce) {
    std::vector<ScreenState> seen;
    Start();
    // Subscribing after Start still yields an entry, because the property hands its current value
    // to a new observer at once. That is the first of the two Home entries expected at the end.
    Nav()->CurrentScreenProperty().Subscribe(*root, [&](const ScreenState& s) { seen.push_back(s); });
    EXPECT_EQ(Nav()->CurrentScreen(), ScreenState::Home);
    EXPECT_EQ(Nav()->Prev(), ScreenState::None);
    EXPECT_TRUE(home->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(friendScreen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(home->initialized, 1);
    EXPECT_EQ(home->showCallbacks, 1);
    EXPECT_EQ(home->SortingOrder(), 0);
    EXPECT_FALSE(Nav()->IsTransition());
    // Blockers are counted after one more frame, not straight after Start.
    Step();
    EXPECT_EQ(BlockScreen::Count(), 0);

    // Again with a current screen: that one is shown again, not the default.
    Nav()->FirstScreen(ScreenState::Friend);
    // Friend was asked for, yet Home stays current, gets a second show callback and is published
    // again although the value did not change.
    EXPECT_EQ(Nav()->CurrentScreen(), ScreenState::Home);
    EXPECT_EQ(home->showCallbacks, 2);
    EXPECT_EQ(seen, (std::vector<ScreenState>{ScreenState::Home, ScreenState::Home}));
}

TEST_F(ScreenManagerTest, FadeSwitchesWhenTheScreenIsCovered) {
    Start();
    std::vector<std::string> order;
    // Writes into the same list as the property observer below, so the relative order of both
    // notifications can be compared.
    struct Header : IHeader {
        explicit Header(std::vector<std::string>& into) : order(into) {}
        void UpdateUI(ScreenState s) override { order.push_back("header " + EnumToName(s)); }
        std::vector<std::string>& order;
    };
    GameServices::Register<IHeader>(std::make_shared<Header>(order));
    Nav()->CurrentScreenProperty().Subscribe(
        *root, [&](const ScreenState& s) { order.push_back("now " + EnumToName(s)); });
    // Drops the entry that subscribing itself produced, leaving only what the fade causes.
    order.clear();

    Nav()->Change(ScreenState::Friend, Transition::Fade, 0.1f, false);
    EXPECT_EQ(order, (std::vector<std::string>{"now Friend"})) << "observers run before any switching";
    EXPECT_TRUE(Nav()->IsTransition());
    // The switch does not come when the fade in ends: after 0.1 s Home is still active and one
    // blocker is up. By 0.25 s in total the screens have been swapped.
    StepSeconds(0.1f);
    EXPECT_TRUE(home->GetGameObject()->ActiveSelf()) << "still covered";
    EXPECT_EQ(BlockScreen::Count(), 1);
    StepSeconds(0.15f);
    EXPECT_FALSE(Nav()->IsTransition());
    EXPECT_FALSE(home->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(friendScreen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(friendScreen->SortingOrder(), 1);
    EXPECT_EQ(friendScreen->showCallbacks, 1);
    // The header is told after the observers: "now Friend" came at the request, "header Friend"
    // only with the switch.
    EXPECT_EQ(order.back(), "header Friend");
    EXPECT_EQ(Nav()->Prev(), ScreenState::Home);
    // The transition already counted as finished above, but the cover still has to clear; this
    // wait lets the blocker go and the alpha fall to nearly zero.
    StepSeconds(0.2f);
    EXPECT_EQ(BlockScreen::Count(), 0);
    EXPECT_LT(fade->ImgBack()->Alpha(), 0.01f);

    // The same screen again fades, shows it again and calls back again.
    Nav()->Change(ScreenState::Friend, Transition::Fade, 0.1f, false);
    StepSeconds(0.5f);
    EXPECT_EQ(friendScreen->showCallbacks, 2);
    // Initialising happens once per screen, while the show callback runs on each of these two
    // fades.
    EXPECT_EQ(friendScreen->initialized, 1);
}

TEST_F(ScreenManagerTest, SlidesKeepThePreviousScreenUnderneathAndHideItOnTheWayBack) {
    Start();
    const float w = static_cast<float>(kWidth);
    // My Page is opened without a transition so that it is the current screen, and hence the one
    // left underneath, when Quest slides in.
    Nav()->Change(ScreenState::MyPage, Transition::None, 0.1f, false);
    Nav()->Change(ScreenState::Quest, Transition::SlideLeft, 0.4f, false);
    EXPECT_EQ(quest->initialized, 1) << "initialised on its first show";
    StepSeconds(0.5f);
    EXPECT_FALSE(Nav()->IsTransition());
    EXPECT_EQ(BlockScreen::Count(), 0);
    EXPECT_TRUE(myPage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(myPage->SortingOrder(), 0);
    // The covered screen stays active but rests a third of the width to the left, below Quest in
    // sorting order (0 against 6).
    EXPECT_NEAR(myPage->LocalX(), -w / 3.0f, 0.5f);
    EXPECT_EQ(myPage->preHides, 1);
    EXPECT_NEAR(quest->LocalX(), 0.0f, 0.01f);
    EXPECT_EQ(quest->SortingOrder(), 6);
    EXPECT_EQ(quest->showCallbacks, 0) << "a slide never calls back";

    // No target is passed: the manager takes the previous screen, which is My Page here.
    Nav()->PrevScreen(Transition::SlideRight);
    StepSeconds(0.3f);
    EXPECT_EQ(Nav()->CurrentScreen(), ScreenState::MyPage);
    EXPECT_FALSE(quest->GetGameObject()->ActiveSelf());
    EXPECT_EQ(quest->SortingOrder(), 0);
    EXPECT_NEAR(myPage->LocalX(), 0.0f, 0.01f);
    // The single callback dates from the opening without a transition; neither the slide away nor
    // the slide back added one.
    EXPECT_EQ(myPage->showCallbacks, 1);
    EXPECT_EQ(BlockScreen::Count(), 0);
}

TEST_F(ScreenManagerTest, SlideToAScreenMadeOnDemandRegistersIt) {
    Start();
    // Forwards to a std::function so that the test's lambda, which can reach the fixture's
    // MakeScreen and the local counter, does the creating.
    struct Factory : IScreenFactory {
        std::function<engine::GameObject*(ScreenState, engine::GameObject*)> make;
        engine::GameObject* CreateScreen(ScreenState screen, engine::GameObject* container) override {
            return make(screen, container);
        }
    };
    int made = 0;
    auto factory = std::make_shared<Factory>();
    factory->make = [&](ScreenState state, engine::GameObject* container) {
        ++made;
        return MakeScreen(state, container, kGreen)->GetGameObject();
    };
    GameServices::Register<IScreenFactory>(factory);
    EXPECT_FALSE(Nav()->IsRegistered(ScreenState::Talk));

    Nav()->Change(ScreenState::Talk, Transition::SlideLeft, 0.4f, false);
    StepSeconds(0.5f);
    auto* talk = screensByState[ScreenState::Talk];
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Nav()->IsRegistered(ScreenState::Talk));
    EXPECT_EQ(talk->GetGameObject()->Name(), "Talk");
    EXPECT_EQ(talk->initialized, 1);
    EXPECT_TRUE(talk->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Nav()->IsTransition());

    // And back out of it by a slide too.
    Nav()->Change(ScreenState::Home, Transition::SlideRight, 0.2f, false);
    StepSeconds(0.3f);
    EXPECT_FALSE(talk->GetGameObject()->ActiveSelf());
    // Home was registered from the start, so sliding back to it does not ask the factory again.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(BlockScreen::Count(), 0);
}

TEST_F(ScreenManagerTest, NewGameDayStopsAtTheDateChangeDialog) {
    Start();
    SetDayChanged();
    // The day is marked as changed only once, yet both passes meet the dialog. In the second pass
    // Friend is already the current screen, so this also covers asking for the same screen again.
    for (Transition t : {Transition::None, Transition::Fade}) {
        // Emptied on each pass so that exactly one dialog is expected per change.
        dialogs.clear();
        Nav()->Change(ScreenState::Friend, t, 0.1f, false);
        StepSeconds(0.5f);
        ASSERT_EQ(dialogs.size(), 1u) << EnumToName(t);
        EXPECT_EQ(dialogs[0].dialogNo, CommonManager::kDialogDateChange);
        EXPECT_TRUE(static_cast<bool>(dialogs[0].center));
        EXPECT_TRUE(home->GetGameObject()->ActiveSelf()) << "nothing shown or hidden";
        EXPECT_FALSE(friendScreen->GetGameObject()->ActiveSelf());
        // The current screen moves on to Friend even though Home is the one still visible; the two
        // deliberately disagree at this point.
        EXPECT_EQ(Nav()->CurrentScreen(), ScreenState::Friend);
        EXPECT_FALSE(Nav()->IsTransition());
        EXPECT_EQ(BlockScreen::Count(), 0);
    }
}

TEST_F(ScreenManagerTest, TransitionAdOnlyOnLaterShowsOfAllowedScreens) {
    // Counts being asked (draws) apart from showing (ads), so a refused draw can be told from a
    // draw that never took place.
    struct Ads : IAdController {
        int draws = 0, ads = 0;
        bool hit = true;
        bool IsHitRandomlyShowInterAd() override {
            ++draws;
            return hit;
        }
        void ShowTransitionRectangle() override { ++ads; }
    };
    auto controller = std::make_shared<Ads>();
    GameServices::Register<IAdController>(controller);
    int& draws = controller->draws;
    int& ads = controller->ads;
    bool& hit = controller->hit;
    Start();
    EXPECT_EQ(draws, 0) << "first show of Home";
    Nav()->Change(ScreenState::Friend, Transition::None, 0.1f, false);
    EXPECT_EQ(draws, 0) << "first show of Friend";
    Nav()->Change(ScreenState::Home, Transition::None, 0.1f, false);
    // Home's second show is the first to draw. With hit true the ad follows, giving one draw and
    // one ad; Friend's second show below draws again with hit false, giving two draws and still
    // one ad.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ads, 1);
    hit = false;
    Nav()->Change(ScreenState::Friend, Transition::None, 0.1f, false);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(ads, 1);

    struct Row {
        ScreenState current;
        bool twitter;
        bool allowed;
    };
    // My Page's answer: its social invitation is due while it is current.
    bool twitterDue = false;
    Questions::TransitionAdHeld().Answer(
        root->Token(), [&] { return twitterDue && Nav()->CurrentScreen() == ScreenState::MyPage; });
    // Home stays allowed with the invitation due because the answer above also requires My Page to
    // be current. My Page itself appears twice, refused while the invitation is due and allowed
    // otherwise.
    for (const Row& row : {Row{ScreenState::Home, false, true}, Row{ScreenState::TalkDetail, false, false},
                           Row{ScreenState::Shop, false, false}, Row{ScreenState::Home, true, true},
                           Row{ScreenState::MyPage, true, false}, Row{ScreenState::MyPage, false, true}}) {
        twitterDue = row.twitter;
        // Sets the state directly, without a transition, so screens the fixture never added, such
        // as Shop, can be checked too.
        Nav()->SetCurrentScreen(row.current);
        EXPECT_EQ(Nav()->CanDisplayTransitionAd(), row.allowed) << EnumToName(row.current);
    }
}

// ---- swipe back ----

class ScreenSwipeTest : public ScreenManagerTest {
protected:
    // Leaves Quest in front and My Page shifted a third of the width left beneath it. If the final
    // check fails, gtest skips the test body.
    void SetUp() override {
        ScreenManagerTest::SetUp();
        Start();
        Nav()->Change(ScreenState::MyPage, Transition::None, 0.1f, false);
        Nav()->Change(ScreenState::Quest, Transition::SlideLeft, 0.4f, false);
        StepSeconds(0.5f);
        ASSERT_EQ(Nav()->CurrentScreen(), ScreenState::Quest);
    }
    // Press at x0, then move in steps of dt to each x, then optionally release.
    void Drag(float x0, const std::vector<float>& xs, bool release, float dy = 0.0f,
              float dt = 1.0f / 60.0f) {
        // Events are queued, not sent: they run while frames are stepped, which is why the lambdas
        // capture their coordinates by value.
        auto& steps = ScriptedInput::Get().steps;
        steps.push_back([x0] { engine::EventSystem::PointerDown({x0, 480.0f}); });
        for (float x : xs) {
            // The drift dy applies to the moves and the release but not to the press at height
            // 480, so it acts as vertical travel.
            steps.push_back([x, dy] { engine::EventSystem::PointerMove({x, 480.0f + dy}); });
        }
        if (release) {
            const float last = xs.empty() ? x0 : xs.back();
            steps.push_back([last, dy] { engine::EventSystem::PointerUp({last, 480.0f + dy}); });
        }
        // One frame per queued event: a press, 20 moves and a release make 22 frames. dt therefore
        // sets the finger's speed.
        Step(static_cast<int>(steps.size()), dt);
    }
    // Evenly spaced points that leave out the start, already covered by the press, and include the
    // end. Ramp(20, 400, 10) gives 58, 96 and so on up to 400; n of 0 gives an empty list.
    static std::vector<float> Ramp(float from, float to, int n) {
        std::vector<float> out;
        for (int i = 1; i <= n; ++i) {
            out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(n));
        }
        return out;
    }
};

TEST_F(ScreenSwipeTest, FingerMovesTheFrontScreenAndOnlyIt) {
    const float w = static_cast<float>(kWidth);
    // Not released, so the gesture is still in progress when the positions are read.
    Drag(20.0f, Ramp(20.0f, 20.0f + 0.4f * w, 20), false);
    EXPECT_NEAR(quest->LocalX(), 0.4f * w, 0.5f);
    // The back screen follows Quest's gesture; its own gesture stays still.
    EXPECT_NEAR(myPage->LocalX(), 0.4f * (w / 3.0f) - w / 3.0f, 0.5f);
    EXPECT_TRUE(quest->IsSwiping());
    EXPECT_FALSE(myPage->IsSwiping());
}

TEST_F(ScreenSwipeTest, ReleaseRuleAndFlick) {
    const float w = static_cast<float>(kWidth);
    struct Row {
        const char* what;
        float distance;
        int moves;
        float dy;
        ScreenState after;
    };
    // Distances are fractions of the width, so the flick divides its 250 pixels by w to cancel the
    // multiplication below.
    for (const Row& row : {Row{"40 % snaps back", 0.4f, 20, 0.0f, ScreenState::Quest},
                           Row{"60 % goes back", 0.6f, 20, 0.0f, ScreenState::MyPage},
                           Row{"vertical drift still goes back", 0.6f, 20, 120.0f, ScreenState::MyPage},
                           Row{"250 px flick", 250.0f / w, 4, 0.0f, ScreenState::MyPage}}) {
        SCOPED_TRACE(row.what);
        // Rows that go back leave My Page current, so Quest is slid in again before the next drag.
        if (Nav()->CurrentScreen() != ScreenState::Quest) {
            Nav()->Change(ScreenState::Quest, Transition::SlideLeft, 0.4f, false);
            StepSeconds(0.5f);
        }
        const int before = myPage->shown;
        // Four moves mark the flick row: 250 pixels in 0.08 s, about 3100 pixels per second, where
        // the other rows spread their moves over a third of a second.
        const float dt = row.moves == 4 ? 0.02f : 1.0f / 60.0f;
        Drag(20.0f, Ramp(20.0f, 20.0f + row.distance * w, row.moves), true, row.dy, dt);
        StepSeconds(0.3f);
        EXPECT_EQ(Nav()->CurrentScreen(), row.after);
        if (row.after == ScreenState::Quest) {
            EXPECT_NEAR(quest->LocalX(), 0.0f, 1.0f);
            EXPECT_NEAR(myPage->LocalX(), -w / 3.0f, 1.0f);
            // Snapping back must not count as showing My Page, although part of it was uncovered
            // during the drag.
            EXPECT_EQ(myPage->shown, before);
        } else {
            EXPECT_FALSE(quest->GetGameObject()->ActiveSelf());
            EXPECT_NEAR(myPage->LocalX(), 0.0f, 1.0f);
        }
        EXPECT_EQ(BlockScreen::Count(), 0);
    }
}

TEST_F(ScreenSwipeTest, OpenDialogTurnsSwipeOff) {
    // A plain object on dialogCanvas is enough to count as an open dialog.
    Stretch("AnyDialog", dialogCanvas);
    EXPECT_FALSE(quest->IsEnableSwipe());
    Drag(20.0f, Ramp(20.0f, 400.0f, 10), true);
    StepSeconds(0.3f);
    EXPECT_EQ(Nav()->CurrentScreen(), ScreenState::Quest);
    EXPECT_NEAR(quest->LocalX(), 0.0f, 0.01f);
}

// A story, a covering overlay or a held back key each turn the swipe off,
// and only while it lasts.
TEST_F(ScreenSwipeTest, CoveringPartsTurnSwipeOffWhileTheyLast) {
    struct Story : IStory {
        bool open = false;
        bool IsOpen() override { return open; }
    };
    auto story = std::make_shared<Story>();
    GameServices::Register<IStory>(story);
    bool helpShown = false, backOff = false;
    engine::GameObject* help = engine::GameObject::Create("Help");
    Questions::ScreenCovered().Answer(help->Token(), [&] { return helpShown; });
    Questions::BackKeyBlocked().Answer(root->Token(), [&] { return backOff; });
    EXPECT_TRUE(quest->IsEnableSwipe());
    // Raises one flag at a time and lowers it again, so each cause is proved to block the swipe
    // alone and to release it.
    for (bool* part : {&story->open, &helpShown, &backOff}) {
        *part = true;
        EXPECT_FALSE(quest->IsEnableSwipe());
        *part = false;
        EXPECT_TRUE(quest->IsEnableSwipe());
    }
    helpShown = true;
    // The flag stays true on purpose: only the end of the answer, tied to the token of the
    // destroyed object, can turn the swipe back on.
    engine::DestroyImmediate(help);
    EXPECT_TRUE(quest->IsEnableSwipe()) << "an ended answer no longer counts";
}

// ---- picture ----

TEST_F(ScreenManagerTest, FadeHalfWayScreenshot) {
    Start();
    Nav()->Change(ScreenState::Friend, Transition::Fade, 0.4f, false);
    // At 0.7 s the switch is done and the cover is partly cleared, so the alpha is checked to lie
    // well inside 0 and 1 before the picture is saved.
    StepSeconds(0.4f + 0.1f + 0.2f);
    EXPECT_TRUE(friendScreen->GetGameObject()->ActiveSelf());
    const float alpha = fade->ImgBack()->Alpha();
    EXPECT_GT(alpha, 0.05f);
    EXPECT_LT(alpha, 0.95f);
    EXPECT_TRUE(SavePng("framework_screen_fade_half.png"));
}

} // namespace
} // namespace game::test

#include "engine/core/SceneManager.h"

namespace game::test {
namespace {

// The root canvas is kept across loads; a reloaded main scene's own copy goes.
TEST_F(ScreenManagerTest, KeptRootCanvasWinsOverTheReloadedOne) {
    Start();
    engine::GameObject* kept = Nav()->RootCanvas();
    ASSERT_EQ(kept, root);
    EXPECT_TRUE(kept->IsDontDestroyOnLoad());
    // Stands in for the main scene: loading it creates a second object carrying the root canvas
    // tag.
    engine::SceneManager::Register("MainScene", [] {
        engine::GameObject* copy = engine::GameObject::Create("RootCanvas");
        copy->SetTag(ScreenManager::RootCanvasTag);
    });
    engine::SceneManager::LoadScene("MainScene");
    // Right after loading both canvases exist, and the manager must already keep to the old one;
    // the copy is gone only after the next frame.
    ASSERT_EQ(engine::GameObject::FindGameObjectsWithTag(ScreenManager::RootCanvasTag).size(), 2u);
    EXPECT_EQ(Nav()->RootCanvas(), kept);
    Step();
    const auto roots = engine::GameObject::FindGameObjectsWithTag(ScreenManager::RootCanvasTag);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], kept);
    EXPECT_EQ(Nav()->CurrentScreen(), ScreenState::Home) << "the navigator carries on";
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// A double tap on a footer button: two fades overlap; both blockers go and
// the screen ends up shown once more.
TEST_F(ScreenManagerTest, OverlappingFadesLeaveNoBlocker) {
    Start();
    Nav()->Change(ScreenState::Friend, Transition::Fade, 0.1f, false);
    // Three frames keep the first fade unfinished, so the second request arrives while its blocker
    // is still up and two are counted.
    Step(3);
    Nav()->Change(ScreenState::Friend, Transition::Fade, 0.1f, false);
    EXPECT_EQ(BlockScreen::Count(), 2);
    StepSeconds(0.6f);
    EXPECT_EQ(BlockScreen::Count(), 0);
    EXPECT_FALSE(Nav()->IsTransition());
    EXPECT_TRUE(friendScreen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(home->GetGameObject()->ActiveSelf());
    // Friend was already current at the second request, so it becomes its own previous screen and
    // Home is no longer remembered there.
    EXPECT_EQ(Nav()->Prev(), ScreenState::Friend);
}

} // namespace
} // namespace game::test
