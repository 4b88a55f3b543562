#include "MessengerFixture.h"

#include "game/framework/BlockScreen.h"
#include "game/gameplay/LimeEnding.h"
#include "game/gameplay/chat/ChatPictures.h"
#include "game/gameplay/chat/ChoiceRetry.h"
#include "game/gameplay/chat/LimeBackEffect.h"
#include "game/gameplay/chat/LimeChoice.h"
#include "game/gameplay/chat/LimeKeyboard.h"
#include "game/gameplay/chat/LimeMessage.h"
#include "game/gameplay/chat/LoveGauge.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace game::test {
namespace {

constexpr Character C1 = Character::Chara1Quellin;
constexpr Character C2 = Character::Chara2Dravisk;

// A chat of steps given as (limeType, wait, timeType, points of bad, good,
// excellent); his messages say "step N", the answers name their rating,
// and every ending has two blocks.
std::string Script(const std::vector<std::tuple<int, int, int, float, float, float>>& steps) {
    nlohmann::json lime = nlohmann::json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& [type, wait, timeType, bad, good, excellent] = steps[i];
        lime.push_back({{"message", {{{"type", 0}, {"text", "step " + std::to_string(i) + " ●●●"}}}},
                        {"answer",
                         {{{"text", "bad"}, {"point", bad}},
                          {{"text", "good"}, {"point", good}},
                          {{"text", "excellent"}, {"point", excellent}}}},
                        {"wait", wait},
                        {"timeType", timeType},
                        {"limeType", type}});
    }
    nlohmann::json ending =
        nlohmann::json::array({{{"myFlag", false}, {"lime", {{{"type", 0}, {"text", "his last line"}}}}},
                               {{"myFlag", true}, {"lime", {{{"text", "my last line"}}}}}});
    nlohmann::json root;
    for (const char* name : {"Chara1Quellin", "Chara2Dravisk"}) {
        root["lime"][name] = lime;
        for (const char* end : {"BadEnd1", "BadEnd2", "DateEnd"}) {
            root[end][name] = ending;
        }
    }
    return root.dump();
}

class TalkDetailTest : public MessengerTest {
protected:
    void UseScript(const std::vector<std::tuple<int, int, int, float, float, float>>& steps) {
        WriteMaster("CharacterLime", Script(steps));
        TalkManager::Destroy();
        Frames(1);
    }
    // Opens the keyboard and taps an answer as the player does.
    static void Answer(TalkDetail& chat, LimeAnswer answer) {
        chat.SwitchKeyboard();
        Frames(10);
        for (LimeChoice* choice : chat.Keyboard()->Choices()) {
            if (choice->ChoiceAnswer() == answer) {
                choice->BtnChoice()->Press();
            }
        }
    }
    static std::vector<std::string> Texts(const TalkDetail& chat) {
        std::vector<std::string> out;
        for (LimeMessage* bubble : chat.Bubbles()) {
            out.push_back(bubble->IsPicture() ? "<picture>" : bubble->Text());
        }
        return out;
    }
    // Taps the keyboard bar through every ending block and once more.
    static void StepThroughEnding(TalkDetail& chat) {
        for (int i = 0; i < 3; ++i) {
            chat.SwitchKeyboard();
            Frames(2);
        }
    }
};

// The result rule for every ending rule, answer and the gauge on both sides
// of 0.8.
TEST(TalkDetailRule, EveryLimeTypeAnswerAndGaugeGivesItsEnding) {
    using A = LimeAnswer;
    constexpr int Go = -1, B1 = 2, B2 = 3, DE = 4;
    const std::vector<std::tuple<int, A, float, int>> table = {
        {0, A::bad, 0.79f, Go},       {0, A::good, 0.79f, Go},      {0, A::excellent, 0.95f, Go},
        {1, A::bad, 0.9f, B1},        {1, A::good, 0.1f, Go},       {1, A::excellent, 0.1f, Go},
        {2, A::bad, 0.9f, B1},        {2, A::good, 0.9f, B1},       {2, A::excellent, 0.1f, Go},
        {3, A::bad, 0.9f, B2},        {3, A::good, 0.1f, Go},       {3, A::excellent, 0.1f, Go},
        {4, A::bad, 0.9f, B2},        {4, A::good, 0.9f, B2},       {4, A::excellent, 0.1f, Go},
        {5, A::bad, 0.9f, B2},        {5, A::good, 0.79f, B2},      {5, A::good, 0.8f, DE},
        {5, A::excellent, 0.79f, B2}, {5, A::excellent, 0.8f, DE},  {6, A::bad, 0.9f, B2},
        {6, A::good, 0.9f, B2},       {6, A::excellent, 0.79f, B2}, {6, A::excellent, 0.8f, DE},
    };
    for (const auto& [type, answer, gauge, expected] : table) {
        EXPECT_EQ(TalkDetail::ChoiceResult(static_cast<LimeType>(type), answer, gauge), expected)
            << "type " << type << " answer " << EnumToName(answer) << " gauge " << gauge;
    }
}

TEST(TalkDetailRule, TokenKeysHaveTwoDigitsAndNoneForOthers) {
    EXPECT_EQ(TalkDetail::GetAdjustTokenKey(Character::Chara8Parvo, false), "Progress_CharaClear08");
    EXPECT_EQ(TalkDetail::GetAdjustTokenKey(Character::Chara12Ebbert, true), "Progress_CharaAfter12");
    EXPECT_EQ(TalkDetail::GetAdjustTokenKey(CharacterFromNumber(13), true), "");
}

// Each ending rule played on the screen: the answer that ends the chat plays
// the ending animation with input blocked, the blocks come one per tap, and
// a bad end offers the retry dialog while a date end plays his date story.
TEST_F(TalkDetailTest, EveryEndingRuleEndsTheChatOnTheScreenAsItsTableSays) {
    struct Case {
        int type;
        LimeAnswer answer;
        float start;
        TalkState expected;
    };
    const std::vector<Case> cases = {
        {1, LimeAnswer::bad, 0.0f, TalkState::BadEnd1},
        {2, LimeAnswer::good, 0.0f, TalkState::BadEnd1},
        {3, LimeAnswer::bad, 0.0f, TalkState::BadEnd2},
        {4, LimeAnswer::good, 0.0f, TalkState::BadEnd2},
        {5, LimeAnswer::good, 0.7f, TalkState::DateEnd},
        {5, LimeAnswer::excellent, 0.5f, TalkState::BadEnd2},
        {6, LimeAnswer::good, 0.9f, TalkState::BadEnd2},
        {6, LimeAnswer::excellent, 0.75f, TalkState::DateEnd},
        {0, LimeAnswer::excellent, 0.0f, TalkState::Wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " " + EnumToName(c.answer));
        UseScript({{c.type, 30, 0, -0.05f, 0.1f, 0.1f}, {0, 30, 0, 0, 0, 0}});
        TalkManager::ResetCharacterTalk(C1);
        TalkManager::SaveTalkState(C1, TalkState::Send);
        TalkManager::SaveLoveGauge(C1, c.start);
        CharacterManager::SaveShowDateStory(C1, false);
        stories.clear();
        TalkDetail* chat = OpenChat(C1);
        ASSERT_NE(chat, nullptr);
        Answer(*chat, c.answer);
        Frames(2);
        EXPECT_EQ(TalkManager::GetTalkState(C1), c.expected);
        if (c.expected == TalkState::Wait) {
            EXPECT_FALSE(chat->IsEndTransition());
            ScreenManager::Instance()->Change(ScreenState::Talk, Transition::None, 0.1f, false);
            Frames(3);
            continue;
        }
        EXPECT_TRUE(chat->IsEndTransition());
        EXPECT_TRUE(chat->IsInputBlocked());
        EXPECT_FALSE(header->IsEnableBackButton());
        SettleAnimations();
        EXPECT_FALSE(chat->IsInputBlocked());
        const std::size_t before = chat->Bubbles().size();
        chat->SwitchKeyboard();
        EXPECT_EQ(chat->Bubbles().size(), before + 1) << "one block per tap";
        const int dialogs = OpenDialogs();
        StepThroughEnding(*chat);
        EXPECT_EQ(Texts(*chat).back(), "my last line");
        EXPECT_FALSE(chat->IsEndTransition());
        EXPECT_TRUE(header->IsEnableBackButton());
        if (c.expected == TalkState::DateEnd) {
            ASSERT_EQ(stories.size(), 1u);
            EXPECT_FALSE(stories[0].replay);
        } else {
            EXPECT_TRUE(stories.empty());
            EXPECT_EQ(OpenDialogs(), dialogs + 1) << "the retry dialog";
        }
        ScreenManager::Instance()->Change(ScreenState::Talk, Transition::None, 0.1f, false);
        Frames(30);
    }
}

// A date end's story finished: the first viewing is recorded, and the
// events go out after first, then clear, at a final gauge of 0.95.
TEST_F(TalkDetailTest, DateEndRecordsTheFirstViewingWhenItsStoryEnds) {
    UseScript({{5, 30, 0, 0, 0.2f, 0.2f}});
    TalkManager::SaveLoveGauge(C1, 0.75f);
    TalkDetail* chat = OpenChat(C1);
    Answer(*chat, LimeAnswer::excellent);
    SettleAnimations();
    EXPECT_EQ(analytics->tokens,
              (std::vector<std::string>{"Progress_CharaAfter01", "Progress_CharaClear01"}));
    EXPECT_FLOAT_EQ(CharacterManager::GetMaxLoveGauge(C1), 0.95f);
    StepThroughEnding(*chat);
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_FALSE(CharacterManager::IsShowDateStory(C1));
    storyDone();
    EXPECT_TRUE(CharacterManager::IsShowDateStory(C1));
    EXPECT_EQ(videos->interstitials, 1);
}

// Killed during the ending animation: the date end is saved but its story
// never played. Reopened, the chat presents it as a first viewing.
TEST_F(TalkDetailTest, ADateEndKilledBeforeItsStoryIsPresentedWhenTheChatReopens) {
    UseScript({{5, 30, 0, 0, 0.5f, 0.5f}});
    TalkManager::SaveLoveGauge(C1, 0.5f);
    TalkDetail* chat = OpenChat(C1);
    Answer(*chat, LimeAnswer::excellent);
    Frames(30);
    ASSERT_EQ(TalkManager::GetTalkState(C1), TalkState::DateEnd);
    RestartGame();
    ads = std::make_shared<FakeAds>();
    GameServices::Register<IAdController>(ads);
    BuildScene();
    Frames(2);
    chat = OpenChat(C1);
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_FALSE(stories[0].replay);
    EXPECT_EQ(Texts(*chat).back(), "my last line");
    storyDone();
    EXPECT_TRUE(CharacterManager::IsShowDateStory(C1));
}

// The low-gauge text of a reopened bad end reads that chat's own last answer
// and step, whatever the screen ended before.
TEST_F(TalkDetailTest, LowGaugeTextComesFromTheReopenedChatsOwnAnswers) {
    UseScript({{5, 30, 0, 0, 0.1f, 0.1f}});
    // Character 1 ended on a good answer below 0.8 in a gauge-test step.
    TalkManager::SetNowTalkCharacter(C1);
    ASSERT_EQ(TalkManager::SubmitAnswer(LimeAnswer::good)->state, TalkState::BadEnd2);
    // Character 2 ended on a bad answer.
    TalkManager::SetNowTalkCharacter(C2);
    ASSERT_EQ(TalkManager::SubmitAnswer(LimeAnswer::bad)->state, TalkState::BadEnd2);
    EXPECT_TRUE(TalkDetail::IsShowLoveGaugeNotClearBadEndText(C1));
    EXPECT_FALSE(TalkDetail::IsShowLoveGaugeNotClearBadEndText(C2));

    OpenChat(C1);
    ScreenManager::Instance()->Change(ScreenState::Talk, Transition::None, 0.1f, false);
    Frames(30);
    TalkDetail* chat = OpenChat(C2);
    ASSERT_NE(chat, nullptr);
    bool lowGaugeShown = false;
    engine::GameObject* dialogs = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
    for (engine::GameObject* dialog : dialogs->Children()) {
        for (engine::Text* text : dialog->GetComponentsInChildren<engine::Text>(true)) {
            lowGaugeShown |= dialog->ActiveSelf() && !dialog->IsDestroying() &&
                             text->GetText() == TalkDetail::LowGaugeText;
        }
    }
    EXPECT_FALSE(lowGaugeShown) << "character 2's retry dialog must not carry character 1's low-gauge text";
}

// The navigator changed to the chat while it shows (a second change to the
// same screen shows it again): the chat holds its messages once.
TEST_F(TalkDetailTest, ShownAgainWhileShowingItHoldsItsMessagesOnce) {
    const std::size_t once = OpenChat(C1)->Bubbles().size();
    ASSERT_GT(once, 0u);
    ScreenManager::Instance()->Change(ScreenState::Talk, Transition::None, 0.0f, false);
    Frames(40);
    // Opened, and changed to again before its slide has ended.
    TalkManager::OpenLime(C1);
    ScreenManager::Instance()->Change(ScreenState::TalkDetail, Transition::None, 0.0f, false);
    Frames(40);
    EXPECT_EQ(ScreenManager::Instance()->Get<TalkDetail>(ScreenState::TalkDetail)->Bubbles().size(), once);
}

// A step without "wait" and with an unknown "timeType" is refused: its
// answer is not shown, not saved and the chat stays where it was.
TEST_F(TalkDetailTest, AStepWhoseWaitCannotBeDrawnRefusesItsAnswers) {
    UseScript({{0, 0, 7, 0, 0.1f, 0.1f}, {0, 30, 0, 0, 0, 0}});
    TalkDetail* chat = OpenChat(C1);
    const std::size_t before = chat->Bubbles().size();
    Answer(*chat, LimeAnswer::good);
    Frames(2);
    EXPECT_EQ(chat->Bubbles().size(), before);
    EXPECT_TRUE(TalkManager::GetChoiceHistory(C1).empty());
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Send);
}

// The re-choose by video takes the answer back with its gauge, and the hint
// glasses spent on that step count again.
TEST_F(TalkDetailTest, ReChooseRestoresTheAnswersTheGaugeAndTheHint) {
    UseScript({{0, 60, 0, -0.05f, 0.1f, 0.2f}, {0, 60, 0, 0, 0, 0}});
    PlayerManager::SaveTutorialFinish();
    AlwaysHitFrequencies();
    TalkManager::SaveLoveGauge(C1, 0.3f);
    TalkManager::SaveVisibleHint(C1, true);
    TalkDetail* chat = OpenChat(C1);
    EXPECT_TRUE(chat->Keyboard()->IsVisibleHint());
    Answer(*chat, LimeAnswer::good);
    SettleAnimations();
    ASSERT_TRUE(chat->Retry()->GetGameObject()->ActiveSelf()) << "the re-choose banner";
    EXPECT_FALSE(TalkManager::IsVisibleHint(C1));
    EXPECT_FLOAT_EQ(TalkManager::GetLoveGauge(C1), 0.4f);

    chat->Retry()->BtnRetry()->Press();
    Frames(2);
    EXPECT_EQ(videos->plays, 1);
    EXPECT_TRUE(TalkManager::GetChoiceHistory(C1).empty());
    EXPECT_FLOAT_EQ(TalkManager::GetLoveGauge(C1), 0.3f);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::Send);
    EXPECT_TRUE(TalkManager::IsVisibleHint(C1));
    EXPECT_TRUE(chat->Keyboard()->IsVisibleHint());
    EXPECT_EQ(Texts(*chat), (std::vector<std::string>{"step 0 小花"})) << "the step again, once";
    EXPECT_EQ(chat->Gauge()->Percent(), 0.3f);
}

// An excellent answer moves the gauge through the result animation; leaving
// the chat before it ends stops it: no gauge move, no follow-up.
TEST_F(TalkDetailTest, HidingTheResultAnimationStopsItsGaugeMoveAndItsAction) {
    TalkDetail* chat = OpenChat(C1);
    LoveGauge* gauge = chat->Gauge();
    ASSERT_NE(gauge, nullptr);
    gauge->SetGauge(0.2f);
    bool ran = false;
    chat->Result()->Show(LimeAnswer::excellent, 0.6f, [&ran] { ran = true; });
    EXPECT_EQ(resultSounds, (std::vector<std::string>{"Sounds/lime_ex"}));
    Frames(15);
    chat->Result()->Hide();
    SettleAnimations();
    EXPECT_FALSE(ran);
    EXPECT_FLOAT_EQ(gauge->Percent(), 0.2f);

    chat->Result()->Show(LimeAnswer::bad, 0.6f, [&ran] { ran = true; });
    SettleAnimations();
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(gauge->Percent(), 0.6f);
    EXPECT_EQ(gauge->PercentText(gauge->Percent()), "60%");
}

TEST_F(TalkDetailTest, APhotoNumberOutsideTheListShowsNoPicture) {
    TalkManager::Instance();
    EXPECT_EQ(ChatPictures::Thumb(-1), nullptr);
    EXPECT_EQ(ChatPictures::Img(100000), nullptr);
    EXPECT_NE(ChatPictures::Thumb(0), nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* bubble = engine::Templates::Instantiate("Prefabs/Davo/LimeMessageFriend", holder);
    ASSERT_NE(bubble, nullptr);
    LimeMessage* message = bubble->GetComponent<LimeMessage>();
    EXPECT_FALSE(message->SetImgMessage(100000, [] {}));
    EXPECT_FALSE(message->IsPicture());
    EXPECT_TRUE(message->SetImgMessage(0, nullptr));
    EXPECT_TRUE(message->IsPicture());
}

// A warning step pulses the chat and the gauge while it waits for her answer.
TEST_F(TalkDetailTest, AWarningStepPulsesTheBackgroundAndTheGauge) {
    UseScript({{0, 30, 0, 0, 0.1f, 0.1f}, {3, 30, 0, 0, 0.1f, 0.1f}});
    TalkDetail* chat = OpenChat(C1);
    EXPECT_FALSE(chat->BackEffect()->IsAlerting());
    Answer(*chat, LimeAnswer::excellent);
    SettleAnimations();
    TalkManager::LimeReceive(C1, true);
    Frames(2);
    EXPECT_EQ(chat->GetLimeType(), LimeType::BadLessBadEnd2);
    EXPECT_TRUE(chat->BackEffect()->IsAlerting());
    EXPECT_TRUE(chat->Gauge()->IsAlerting());
}

// His reply arriving while the chat is open (the tenth heart's instant
// reply on the home screen, or the tick) shows his step at once.
TEST_F(TalkDetailTest, HisReplyArrivingWhileTheChatIsOpenShowsHisStepAtOnce) {
    UseScript({{0, 300, 0, 0, 0.1f, 0.1f}, {0, 30, 0, 0, 0, 0}});
    TalkDetail* chat = OpenChat(C1);
    Answer(*chat, LimeAnswer::good);
    SettleAnimations();
    ASSERT_EQ(chat->GetTalkState(), TalkState::Wait);
    for (int heart = 1; heart <= 9; ++heart) {
        CharacterManager::SaveHeartCount(C1, heart);
    }
    EXPECT_EQ(chat->GetTalkState(), TalkState::Wait);
    CharacterManager::SaveHeartCount(C1, 0);
    TalkManager::LimeReceive(C1, false);
    EXPECT_EQ(chat->GetTalkState(), TalkState::Send);
    EXPECT_EQ(Texts(*chat), (std::vector<std::string>{"step 0 小花", "good", "step 1 小花"}));
    EXPECT_EQ(chat->Keyboard()->Choices()[1]->TxtChoice()->GetText(), "good");
}

// Layout by the ads-removed flag: the list's bottom inset, the bottom area and
// the open keyboard's inset.
TEST_F(TalkDetailTest, TheAdsRemovedFlagMovesTheListAndTheKeyboard) {
    TalkDetail* chat = OpenChat(C1);
    EXPECT_FLOAT_EQ(chat->BottomInset(), 312.0f);
    EXPECT_FLOAT_EQ(chat->BottomAreaY(), 176.0f);
    BlockScreen::Show(); // someone else's hold on input, which must stay
    const int blockers = BlockScreen::Count();
    chat->SwitchKeyboard();
    EXPECT_FLOAT_EQ(chat->BottomInset(), 880.0f);
    EXPECT_EQ(BlockScreen::Count(), blockers + 1) << "input is held while the keyboard slides";
    Frames(15);
    EXPECT_EQ(BlockScreen::Count(), blockers) << "and released once it has slid, only its own";
    BlockScreen::Remove();
    chat->SwitchKeyboard();
    ads->removed.SetValue(true);
    EXPECT_FLOAT_EQ(chat->BottomInset(), 136.0f);
    EXPECT_FLOAT_EQ(chat->BottomAreaY(), 0.0f);
    chat->SwitchKeyboard();
    EXPECT_FLOAT_EQ(chat->BottomInset(), 704.0f);
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// The hint glasses: none owned opens the not-owned dialog; owned, the use
// dialog spends one, shows the ratings and keeps the flag for the step.
TEST_F(TalkDetailTest, HintGlassesShowTheRatingsOnlyWhenOneIsSpent) {
    TalkDetail* chat = OpenChat(C1);
    ZundManager* ledger = ZundManager::Instance();
    ledger->AddItemCount(Zund::Item::HintGlasses, -ledger->GetItemCount(Zund::Item::HintGlasses));
    chat->SwitchKeyboard();
    Frames(10);
    const int before = OpenDialogs();
    chat->Hint();
    EXPECT_EQ(OpenDialogs(), before + 1) << "the not-owned dialog";
    EXPECT_FALSE(chat->Keyboard()->IsVisibleHint());

    ledger->AddItemCount(Zund::Item::HintGlasses, 1);
    chat->Hint();
    engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
    engine::GameObject* use = canvas->Children().back();
    use->Find("Dialog/ImgDialogBase/Buttons/RightInDialog")->GetComponent<engine::Button>()->Press();
    Frames(30);
    EXPECT_TRUE(chat->Keyboard()->IsVisibleHint());
    EXPECT_TRUE(TalkManager::IsVisibleHint(C1));
    EXPECT_EQ(ledger->GetItemCount(Zund::Item::HintGlasses), 0);
    for (LimeChoice* choice : chat->Keyboard()->Choices()) {
        EXPECT_FLOAT_EQ(choice->ImgAnswer()->Alpha(), 1.0f) << "every rating mark shows";
    }
}

// The candy button with full hearts opens the hearts-full dialog and spends
// nothing; below the maximum it refills the hearts.
TEST_F(TalkDetailTest, CandyWithFullHeartsSpendsNothing) {
    ZundManager* ledger = ZundManager::Instance();
    ledger->AddItemCount(Zund::Item::Candy, 2 - ledger->GetItemCount(Zund::Item::Candy));
    PlayerManager::SaveHeartCount(PlayerManager::GetMaximumHeart());
    ScreenManager::Instance()->SetCurrentScreen(ScreenState::Home);
    header->UpdateUI();
    auto pressUseOfNewest = [] {
        engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
        canvas->Children()
            .back()
            ->Find("Dialog/ImgDialogBase/Buttons/RightInDialog")
            ->GetComponent<engine::Button>()
            ->Press();
        Frames(30);
    };
    header->OnTapUseItem();
    pressUseOfNewest();
    EXPECT_EQ(ledger->GetItemCount(Zund::Item::Candy), 2);
    EXPECT_GE(OpenDialogs(), 1) << "the hearts-full dialog";
    PlayerManager::SaveHeartCount(1);
    header->OnTapUseItem();
    pressUseOfNewest();
    EXPECT_EQ(ledger->GetItemCount(Zund::Item::Candy), 1);
    EXPECT_EQ(PlayerManager::HeartCount(), PlayerManager::GetMaximumHeart());
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// His profile opens on the chat's first opening and from his icon, whose
// retry restarts the chat; never during an ending.
TEST_F(TalkDetailTest, HisProfileOpensOnTheFirstOpeningAndFromHisIcon) {
    UseScript({{1, 30, 0, 0, 0.1f, 0.1f}, {0, 30, 0, 0, 0, 0}});
    std::vector<std::pair<bool, bool>> opened; // retry given, close given
    TalkDetail::Action retry;
    TalkDetail::SetProfileOpener([&](Character, TalkDetail::Action r, TalkDetail::Action close) {
        opened.emplace_back(static_cast<bool>(r), static_cast<bool>(close));
        retry = r;
        if (close) {
            close();
        }
    });
    TalkDetail* chat = OpenChat(C1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(false, true));
    EXPECT_FALSE(TalkManager::IsFirstOpen(C1));

    chat->Bubbles().front()->BtnIcon()->Press();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], std::make_pair(true, false));
    Answer(*chat, LimeAnswer::excellent);
    SettleAnimations();
    ASSERT_EQ(TalkManager::GetChoiceHistory(C1).size(), 1u);
    retry();
    EXPECT_TRUE(TalkManager::GetChoiceHistory(C1).empty()) << "the retry restarted the chat";

    Answer(*chat, LimeAnswer::bad); // the warning step's bad answer ends it
    Frames(2);
    ASSERT_TRUE(chat->IsEndTransition());
    chat->Bubbles().front()->BtnIcon()->Press();
    EXPECT_EQ(opened.size(), 2u) << "no profile during an ending";
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

class DebugGateOn : public IDebugGate {
public:
    bool IsDebugBuild() override { return true; }
};

// The tester panel shows only in debug builds; its label follows the state
// and its end buttons end the chat as an answer would.
TEST_F(TalkDetailTest, TesterPanelFollowsTheStateAndEndsTheChat) {
    TalkDetail* plain = OpenChat(C1);
    EXPECT_FALSE(plain->IsDebugPanelShown());
    ScreenManager::Instance()->DestroyScreen(ScreenState::TalkDetail);
    Frames(2);

    GameServices::Register<IDebugGate>(std::make_shared<DebugGateOn>());
    UseScript({{0, 30, 0, 0, 0.1f, 0.1f}, {0, 30, 0, 0, 0, 0}});
    TalkDetail* chat = OpenChat(C1);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->IsDebugPanelShown());
    engine::Text* label = chat->Keyboard()->TxtDebugReceiveTime();
    EXPECT_EQ(label->GetText(), "No.1 Send : Normal");
    chat->ToggleAnimationSkip();
    Answer(*chat, LimeAnswer::good);
    Frames(2);
    EXPECT_FALSE(chat->Result()->IsShow()) << "the animation skipped";
    EXPECT_EQ(label->GetText(), "No.2 Wait : " + TalkManager::GetLimeReceiveTime(C1));
    TalkManager::LimeReceive(C1, false);
    chat->DebugEnd(TalkState::BadEnd2, LimeAnswer::good, 0.0f);
    EXPECT_EQ(TalkManager::GetTalkState(C1), TalkState::BadEnd2);
    EXPECT_EQ(label->GetText(), "BadEnd2");
    EXPECT_TRUE(chat->IsEndTransition());
}

} // namespace
} // namespace game::test
