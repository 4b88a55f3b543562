// The player's flow: taps and the typewriter, auto cells, the close and its
// callback (at most once, whatever arrives in the same frame), skip, and
// character 8's continuation into the favourite's after story.
#include "StoryTestSupport.h"

#include "engine/core/FramePhase.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IStory.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/story/StoryModule.h"

#include "engine/reactive/ReactiveProperty.h"

#include <optional>

namespace game::test {
namespace {

// Two lines and a last auto cell with an empty line.
constexpr const char* kShortStory = R"([
  [{"bg_id": [1], "text": "第一句話。", "is_box_visible": true},
   {"bg_id": [1], "text": "第二句話。", "is_box_visible": true, "name_id": 1},
   {"bg_id": [1], "auto": true, "effect_duration": 0.5, "is_box_visible": false}],
  [{"bg_id": [2], "text": "之後。", "is_box_visible": true}]
])";

// Chapter 1 has three cells, so the continuation tests can tell a story that has moved on to cell
// 1 from one that was started again at cell 0. Chapter 0 exists to give the after story its index.
constexpr const char* kAfterStory = R"([
  [{"bg_id": [1], "text": "約會。", "is_box_visible": true}],
  [{"bg_id": [2], "text": "一", "is_box_visible": true},
   {"bg_id": [2], "text": "二", "is_box_visible": true},
   {"bg_id": [2], "text": "三", "is_box_visible": true}]
])";

// The ad controller with its ads removed.
struct AdsRemoved : IAdController {
    // Holds true from the start, so whoever reads or subscribes to it sees the ads as already
    // removed.
    engine::ReactiveProperty<bool> removed{true};
    std::optional<engine::IObservable<bool>> IsAdDeleteProperty() override { return removed.AsObservable(); }
};

class StoryPlayerTest : public StoryTest {
protected:
    // Stops on the last cell without leaving it. A tap may merely complete a line that is still
    // being typed, so a cell can take two taps; the guard of 20 ends the loop if the story stops
    // moving.
    void TapUntilLast(StoryScreen* story) {
        for (int guard = 0; guard < 20 && story->StoryProgress() + 1 < story->CellCount(); ++guard) {
            story->OnClickProgressButton();
            Step();
        }
    }
    // Taps every frame from the Update phase (after the timers and tasks of that frame).
    void TearDown() override {
        // The hook captures this fixture. If it stayed registered, frames stepped after the test
        // would call into an object that no longer exists.
        if (tapHook_) {
            engine::Engine::RemoveFrameHook(*tapHook_);
        }
        StoryTest::TearDown();
    }
    // Call it once per test: a second call would overwrite the stored id, and TearDown could then
    // remove just the newer hook. The handle check makes the hook idle once the screen has gone.
    void TapEveryFrame() {
        tapHook_ = engine::Engine::AddFrameHook(engine::FramePhase::Update, [this](const engine::FrameTime&) {
            if (handle) {
                handle->OnClickProgressButton();
            }
        });
    }
    // Empty unless TapEveryFrame has run, which is how TearDown knows whether there is a hook to
    // remove.
    std::optional<engine::FrameHookId> tapHook_;
};

TEST_F(StoryPlayerTest, ATapShowsTheWholeLineAndTheNextTapGoesOn) {
    WriteScenario("chara01", kShortStory);
    ASSERT_NE(Open(1, 0, true), nullptr);
    StoryScreen* s = handle.Get();
    // Sets the first line again, so that its typing starts at a known frame. This does not move
    // the story, which is still at cell 0 after the first tap.
    s->SetScenario(StoryJson::Json::parse(R"({"bg_id": [1], "text": "第一句話。", "is_box_visible": true})"));
    Step(2);
    // Two frames are too few for the five characters of the line. Without this check, the first
    // tap could find a finished line and go on to the next cell.
    ASSERT_FALSE(s->IsLineShown());
    s->OnClickProgressButton();
    EXPECT_TRUE(s->IsLineShown());
    EXPECT_EQ(s->MessageText()->GetText(), "第一句話。");
    EXPECT_EQ(s->StoryProgress(), 0);
    s->OnClickProgressButton();
    EXPECT_EQ(s->StoryProgress(), 1);
    // The second cell carries name_id 1, which gives this speaker; the first cell has no name_id.
    EXPECT_EQ(s->NameText()->GetText(), "顧言澈");
}

TEST_F(StoryPlayerTest, TheLineIsTypedOneCharacterAtATimeWithTheNickname) {
    WriteScenario("chara01", R"([[{"bg_id": [1], "text": "●●●，早安", "is_box_visible": true}]])");
    // Saved before the line is set, because the nickname goes into the text when the line is
    // prepared for typing.
    PlayerManager::SaveName("小雪");
    StoryScreen* story = Open(1, 0, false);
    ASSERT_NE(story, nullptr);
    StoryScreen* s = handle.Get();
    s->SetScenario(StoryJson::Json::parse(R"({"bg_id": [1], "text": "●●●，早安", "is_box_visible": true})"));
    Step(1);
    // The first character typed is the nickname's, not a placeholder dot, so the replacement
    // happens before the typing. The three dots become the two characters of the name, and the
    // finished line has five characters.
    EXPECT_EQ(s->MessageText()->GetText(), "小");
    Step(3);
    EXPECT_FALSE(s->IsLineShown());
    EXPECT_TRUE(StepUntil([s] { return s->IsLineShown(); }, 2.0f));
    Step(2);
    EXPECT_EQ(s->MessageText()->GetText(), "小雪，早安");
}

// The last cell of the short story is an auto cell of 0.5 s. Tapping in each frame makes sure that
// one tap shares a frame with the end of that wait, whichever frame it is.
TEST_F(StoryPlayerTest, ATapAndTheLastAutoAdvanceInOneFrameCloseOnce) {
    WriteScenario("chara01", kShortStory);
    int finished = 0;
    ASSERT_NE(Open(1, 0, true, [&finished] { ++finished; }), nullptr);
    TapUntilLast(handle.Get());
    ASSERT_EQ(handle->StoryProgress(), 2);
    // The auto wait ends in some frame; a tap lands in every frame.
    TapEveryFrame();
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 8.0f));
    // Keeps the frames running after the screen has gone, so that a second, delayed callback would
    // be counted.
    StepSeconds(3.0f);
    EXPECT_EQ(finished, 1);
}

// Cell 1 has music and a line, so a wrong advance would show twice: in the progress number and in
// the music number, which has to stay at -1.
TEST_F(StoryPlayerTest, TheCloseStopsThePendingAutoAdvance) {
    WriteScenario("chara01", R"([[
      {"bg_id": [1], "text": "", "auto": true, "effect_duration": 0.5, "is_box_visible": false},
      {"bg_id": [2], "bgm_id": 2, "text": "不該出現", "is_box_visible": true}]])");
    int finished = 0;
    ASSERT_NE(Open(1, 0, true, [&finished] { ++finished; }), nullptr);
    StoryScreen* s = handle.Get();
    s->SetStoryClose();
    // The repeated close and the skip arrive while the first close is running. They must neither
    // restart it nor add a second callback.
    s->SetStoryClose();
    s->OnSkipConfirmed();
    StepSeconds(1.0f);
    // The close takes longer than a second, so the screen is still there and its state can be
    // read.
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->StoryProgress(), 0);
    EXPECT_EQ(handle->BgmId(), -1);
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 5.0f));
    EXPECT_EQ(finished, 1);
}

// The wait of 0.2 s ends long before the line is typed. The advance is then spent on completing
// the line, as a tap would be, and it is not repeated: after 2 more seconds the story is still at
// cell 1, waiting for the player.
TEST_F(StoryPlayerTest, AnAutoCellWhoseLineIsStillTypingOnlyCompletesIt) {
    WriteScenario("chara01", R"([[
      {"bg_id": [1], "text": "", "is_box_visible": true},
      {"bg_id": [1], "text": "這是一句很長很長很長很長很長很長很長很長的話。", "auto": true, "effect_duration": 0.2, "is_box_visible": true},
      {"bg_id": [1], "text": "下一句", "is_box_visible": true}]])");
    ASSERT_NE(Open(1, 0, true), nullptr);
    StoryScreen* s = handle.Get();
    // The first line is empty, so there is nothing to complete and a single tap leads to cell 1.
    s->OnClickProgressButton();
    ASSERT_EQ(s->StoryProgress(), 1);
    StepSeconds(0.6f);
    EXPECT_TRUE(s->IsLineShown());
    EXPECT_EQ(s->StoryProgress(), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(s->StoryProgress(), 1);
}

// Cell 0 asks for 0.2 s but is held for 3 s as the first cell of the date story. Cell 1 names no
// duration and gets 0.5 s.
TEST_F(StoryPlayerTest, TheFirstDateCellWaitsThreeSecondsAndAMissingDurationMeansHalfASecond) {
    WriteScenario("chara01", R"([
      [{"bg_id": [1], "auto": true, "effect_duration": 0.2, "is_box_visible": false},
       {"bg_id": [1], "auto": true, "is_box_visible": false},
       {"bg_id": [1], "text": "end", "is_box_visible": true}],
      [{"bg_id": [1], "text": "x", "is_box_visible": true}]])");
    StoryScreen* story = StoryScreen::CreateStoryScreen(root);
    ASSERT_NE(story, nullptr);
    // Init is called directly here, so the black second of the opening is part of the measured
    // time: 1 s plus the 3 s wait gives the 4 s below. That comparison uses the absolute clock, so
    // no frames should be stepped before this line.
    story->Init(1, 0, true, nullptr);
    handle = story;
    // Opening: 1 s black, then cell 0.
    StepUntil([this] { return handle->StoryProgress() > 0; }, 10.0f, 0.05f);
    // Set at about 1 s, left at about 4 s.
    const float leftAt = engine::Time::Current().unscaledTime;
    EXPECT_NEAR(leftAt, 4.0f, 0.2f);
    StepUntil([this] { return handle->StoryProgress() > 1; }, 5.0f, 0.05f);
    // Measured from the moment cell 0 was left. The tolerance covers the 0.05 s frames, since a
    // change is noticed a frame late at most.
    EXPECT_NEAR(engine::Time::Current().unscaledTime - leftAt, 0.5f, 0.15f);
}

// Nobody answers the dialog, so the three auto cells run out behind it and close the story. The
// answer that comes afterwards must not run the callback again.
TEST_F(StoryPlayerTest, SkipDuringAutoCellsClosesOnceAndALateConfirmationDoesNothing) {
    WriteScenario("chara01", R"([[
      {"bg_id": [1], "auto": true, "effect_duration": 0.3, "is_box_visible": false},
      {"bg_id": [1], "auto": true, "effect_duration": 0.3, "is_box_visible": false},
      {"bg_id": [1], "auto": true, "effect_duration": 0.3, "is_box_visible": false}]])");
    int finished = 0;
    ASSERT_NE(Open(1, 0, true, [&finished] { ++finished; }), nullptr);
    handle->OpenSkipConfirm();
    Step(2);
    auto* dialog = engine::GameObject::FindObjectOfType<CustomDialogManager>();
    ASSERT_NE(dialog, nullptr);
    // The dialog may be gone by the time the story has closed, so it is kept as a handle and
    // tested before the late tap.
    engine::Handle<CustomDialogManager> dialogHandle(dialog);
    // The auto cells reach the end while the dialog is open.
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 10.0f));
    EXPECT_EQ(finished, 1);
    if (dialogHandle) {
        if (BaseButton* centre = dialogHandle->GetButton("CenterInDialog")) {
            centre->Tap();
        }
    }
    StepSeconds(2.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(StoryPlayerTest, SkipConfirmedClosesAndCancelsTheAutoAdvance) {
    WriteScenario("chara01", R"([[
      {"bg_id": [1], "auto": true, "effect_duration": 0.4, "is_box_visible": false},
      {"bg_id": [2], "auto": true, "effect_duration": 0.4, "is_box_visible": false}]])");
    int finished = 0;
    ASSERT_NE(Open(1, 0, true, [&finished] { ++finished; }), nullptr);
    handle->OpenSkipConfirm();
    Step(2);
    auto* dialog = engine::GameObject::FindObjectOfType<CustomDialogManager>();
    ASSERT_NE(dialog, nullptr);
    BaseButton* centre = dialog->GetButton("CenterInDialog");
    ASSERT_NE(centre, nullptr);
    // Read just before the tap, because the auto cells go on while the dialog is open and the
    // story need not be at cell 0 any more.
    const int cell = handle->StoryProgress();
    centre->Tap();
    Step(1);
    ASSERT_TRUE(handle);
    // One frame after the confirmation the close is running but the screen still exists. From here
    // the progress number must not change.
    EXPECT_TRUE(handle->IsClosing());
    StepSeconds(1.0f);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->StoryProgress(), cell);
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 5.0f));
    EXPECT_EQ(finished, 1);
}

// BgmId reports the current music, or -1 for none. The cells are applied to one screen.
TEST_F(StoryPlayerTest, MusicStartsOnceAndStopWinsOverANewNumber) {
    WriteScenario("chara01", kShortStory);
    ASSERT_NE(Open(1, 0, true), nullptr);
    StoryScreen* s = handle.Get();
    struct Case {
        const char* cell;
        int bgm;
    };
    // The order matters, as each case starts from the music the one before left. The same number
    // and a cell without one both keep 2; "bgm_off" beats the 3 beside it; 3 alone then starts;
    // and a fade-out beats the 4 beside it, giving -1 at once.
    for (const Case& c : {Case{R"({"bgm_id": 2})", 2}, Case{R"({"bgm_id": 2})", 2}, Case{R"({})", 2},
                          Case{R"({"bgm_id": 3, "bgm_off": true})", -1}, Case{R"({"bgm_id": 3})", 3},
                          Case{R"({"bgm_id": 4, "bgm_fadeout": true, "bgm_fadeout_duration": 0.2})", -1}}) {
        s->SetScenario(StoryJson::Json::parse(c.cell));
        EXPECT_EQ(s->BgmId(), c.bgm) << c.cell;
    }
}

// The service is asked before the opening, during the story, one second into the close, and after
// the screen has gone.
TEST_F(StoryPlayerTest, TheStoryServiceSaysOpenFromTheOpeningToTheEndOfTheClose) {
    StoryModule::Register();
    WriteScenario("chara01", kShortStory);
    EXPECT_FALSE(GameServices::Get<IStory>().IsOpen());
    ASSERT_NE(Open(1, 1, true), nullptr);
    EXPECT_TRUE(GameServices::Get<IStory>().IsOpen());
    handle->SetStoryClose();
    StepSeconds(1.0f);
    EXPECT_TRUE(GameServices::Get<IStory>().IsOpen());
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 5.0f));
    // One more frame after the screen has disappeared, before the service is expected to report it
    // closed.
    Step(1);
    EXPECT_FALSE(GameServices::Get<IStory>().IsOpen());
}

// Character 3 is the favourite, so the first play of character 8's date story should lead to
// "chara03" chapter 1. His date story ends in an auto cell, which lets the auto-advance compete
// with taps and skips at the end.
class CharacterEightTest : public StoryPlayerTest {
protected:
    void SetUp() override {
        StoryPlayerTest::SetUp();
        WriteScenario("chara08", R"([
          [{"bg_id": [1], "text": "他的約會。", "is_box_visible": true},
           {"bg_id": [1], "auto": true, "effect_duration": 0.3, "is_box_visible": false}],
          [{"bg_id": [1], "text": "他的之後。", "is_box_visible": true}]])");
        WriteScenario("chara03", kAfterStory);
        CharacterManager::SaveFavoriteChara(static_cast<Character>(3));
    }
};

// Two things can trigger the continuation here, the end of the auto cell and the tap in each
// frame, but the after story may start just once.
TEST_F(CharacterEightTest, TapsAndTheAutoAdvanceAtTheEndContinueOnceIntoTheFavouritesAfterStory) {
    int finished = 0;
    ASSERT_NE(Open(8, 0, false, [&finished] { ++finished; }), nullptr);
    TapUntilLast(handle.Get());
    TapEveryFrame();
    int restarts = 0;
    int last = -1;
    // The wipe takes about 4 s; a tap lands in every frame, so the after
    // story is tapped through as soon as it starts.
    const bool closed = StepUntil(
        [&] {
            if (handle && handle->StoryCharacter() == "chara03") {
                // Counts arrivals at cell 0, not frames spent there. With last at -1 the first
                // sight of cell 0 counts as 1; staying there adds nothing; going 0, 1, 0 would
                // make it 2.
                restarts += (handle->StoryProgress() == 0 && last != 0) ? 1 : 0;
                last = handle->StoryProgress();
            }
            return !handle;
        },
        15.0f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(finished, 1);
}

// Follows the finished callback across the change of story: it must not run when the date story
// ends, but once when the after story has closed.
TEST_F(CharacterEightTest, TheContinuationRunsOnceAndKeepsTheFinishedCallback) {
    int finished = 0;
    ASSERT_NE(Open(8, 0, false, [&finished] { ++finished; }), nullptr);
    TapUntilLast(handle.Get());
    // Taps, a skip and the auto-advance during the 2 s before the wipe.
    for (int i = 0; i < 10; ++i) {
        handle->OnClickProgressButton();
        handle->OnSkipConfirmed();
        Step();
    }
    EXPECT_TRUE(StepUntil([this] { return handle && handle->StoryCharacter() == "chara03"; }, 10.0f));
    EXPECT_EQ(handle->Chapter(), 1);
    EXPECT_EQ(handle->StoryProgress(), 0);
    StepSeconds(1.0f);
    handle->OnClickProgressButton(); // completes the typed line
    handle->OnClickProgressButton();
    EXPECT_EQ(handle->StoryProgress(), 1);
    // A second continuation would set cell 0 again.
    StepSeconds(6.0f);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->StoryProgress(), 1);
    // The date story is over, but its callback is still pending, as the screen has gone on to the
    // after story.
    EXPECT_EQ(finished, 0);
    TapUntilLast(handle.Get());
    // On the last cell the first of these taps may just complete the line. The second then closes
    // the story.
    handle->OnClickProgressButton();
    handle->OnClickProgressButton();
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 5.0f));
    EXPECT_EQ(finished, 1);
}

// On a first play the skip leads into the favourite's after story instead of closing the screen.
// The second confirmation must not turn this into a close, hence the check on IsClosing.
TEST_F(CharacterEightTest, SkippingHisFirstDateStoryJumpsToTheFavouritesAfterStory) {
    ASSERT_NE(Open(8, 0, false), nullptr);
    handle->OnSkipConfirmed();
    handle->OnSkipConfirmed();
    EXPECT_TRUE(StepUntil([this] { return handle && handle->StoryCharacter() == "chara03"; }, 3.0f));
    EXPECT_EQ(handle->Chapter(), 1);
    EXPECT_FALSE(handle->IsClosing());
}

// The same story opened as a replay: the last auto cell closes the screen, and no tap is needed
// after the last cell is reached.
TEST_F(CharacterEightTest, AReplayOfHisDateStoryClosesAtItsEnd) {
    int finished = 0;
    ASSERT_NE(Open(8, 0, true, [&finished] { ++finished; }), nullptr);
    TapUntilLast(handle.Get());
    EXPECT_TRUE(StepUntil([this] { return !handle; }, 8.0f));
    EXPECT_EQ(finished, 1);
}

TEST_F(CharacterEightTest, WithAdsRemovedTheWindowStaysShiftedOnceAfterTheContinuation) {
    AdsRemoved ads;
    // Registered before the story opens, since the window is already expected to be shifted in the
    // first reading of y.
    GameServices::Register<IAdController>(ads, GameServices::ProgramToken());
    ASSERT_NE(Open(8, 0, false), nullptr);
    auto* window =
        engine::GameObject::FindByName("RootCanvas/StoryScreen(Clone)/Content/WindowCanvas/Window");
    ASSERT_NE(window, nullptr);
    const float y = window->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    handle->OnSkipConfirmed();
    EXPECT_TRUE(StepUntil([this] { return handle && handle->StoryCharacter() == "chara03"; }, 3.0f));
    EXPECT_FLOAT_EQ(window->GetComponent<engine::RectTransform>()->AnchoredPosition().y, y);
    // The position is 40 less one shift. Had the continuation applied the shift again, y would
    // have dropped by a second kWindowShiftWithoutAds and the comparison above would fail.
    EXPECT_FLOAT_EQ(y, 40.0f - StoryScreen::kWindowShiftWithoutAds);
}

} // namespace
} // namespace game::test
