/*
 * Opens the player's dialogs over the main scene and checks their texts, pictures and buttons, and
 * what happens after they close. A typical test sets item counts or reward flags, opens a dialog
 * through PlayerDialogs or the header, finds it with Newest, presses its buttons by position and
 * steps frames until it has slid out. Follow-up actions are counted, so one that runs twice or too
 * early is noticed. The same dialogs are drawn into screenshots at chosen moments. After a dialog
 * has closed, Newest must be asked again, since the old pointer is no longer valid.
 */
#include "MessengerFixture.h"
#include "tests/game/framework/ScreenTestSupport.h"

#include "game/framework/ArrowHand.h"
#include "game/framework/Constant.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/SceneNames.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/IDialogOpener.h"
#include "game/gameplay/OfficialSnsReward.h"
#include "game/gameplay/player/PlayerDialogs.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/core/SceneManager.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Settings.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Every analytics event with its content.
class ContentAnalytics : public IAnalyticsDispatch {
public:
    // Stores "name:content". An event without content ends in a bare colon, so it is still
    // recorded.
    void Send(const std::string& name, const nlohmann::json& parameters) override {
        sent.push_back(name + ":" + parameters.value(AnalyticsEvents::ParamContent, ""));
    }
    std::vector<std::string> sent;
};

// The player's own dialogs as the dialog builder lays them out from the
// built-in definitions, over the main scene's header.
class PlayerDialogsTest : public MessengerTest {
protected:
    void SetUp() override {
        MessengerTest::SetUp();
        // Takes the place of the recorder that the base SetUp registered under the same interface,
        // so it has to come after that call.
        GameServices::Register<IAnalyticsDispatch>(events);
        // Entry 1 is the candy and entry 2 the hint glasses. The names and descriptions given here
        // are what the tests expect to read in the dialogs.
        ZundManager::Instance()->SetItemData(
            {{1, "糖果", "item_candy", "體力全滿"}, {2, "提示眼鏡", "icon_answer", "看得到答案"}});
        // The review test expects exactly this address when the store page is opened.
        engine::Settings::Current().Set("/links/storeGooglePlay", "https://store.example/game");
        ScreenManager::Instance()->SetCurrentScreen(ScreenState::Home);
        header->UpdateUI();
        DateTimeServer::SetTodays(); // no day change to report on a screen change
    }

    // The ledger can only add, so the difference is added: going from 3 to 5 adds 2, going from 3
    // to 0 adds -3.
    static void SetCount(Zund::Item item, int count) {
        ZundManager* ledger = ZundManager::Instance();
        ledger->AddItemCount(item, count - ledger->GetItemCount(item));
    }
    // Searches from the last child back, as later dialogs are appended after earlier ones. Arrow
    // hands share this canvas, so children without a dialog component are skipped, as are dialogs
    // already being destroyed. Returns null when none is open, which the tests use as the sign
    // that a dialog is gone.
    static CustomDialogManager* Newest() {
        engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
        const std::vector<engine::GameObject*> children = canvas->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (auto* dialog = (*it)->GetComponent<CustomDialogManager>(); dialog && !(*it)->IsDestroying()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Presses through the button component, so its own guard against quick repeated taps applies.
    // "close" stands for the close button, which is not reached by position. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    static void Press(CustomDialogManager* dialog, const char* position) {
        ASSERT_NE(dialog, nullptr);
        BaseButton* button =
            position == std::string("close") ? dialog->BtnClose() : dialog->GetButton(position);
        ASSERT_NE(button, nullptr) << position;
        button->GetButton()->Press();
    }
    static std::string Text(CustomDialogManager* dialog, int index) {
        engine::Text* text = dialog->GetText(index);
        return text ? text->GetText() : "<none>";
    }
    // Shows whether a text was moved into a group, since grouped texts hang under a clone of the
    // group template. The text must exist.
    static std::string ParentName(CustomDialogManager* dialog, int index) {
        return dialog->GetText(index)->GetGameObject()->Parent()->Name();
    }
    // Local height of the group that holds the text, measured within the dialog.
    static float ParentY(CustomDialogManager* dialog, int index) {
        return dialog->GetText(index)->GetGameObject()->Parent()->GetTransform().LocalPosition().y;
    }
    static std::string Sprite(CustomDialogManager* dialog) {
        engine::Image* image = dialog->GetImage(0);
        return image && image->GetSprite() ? image->GetSprite()->name : "<none>";
    }
    engine::GameObject* HeaderBar() const { return header->GetGameObject()->Find("ImgHeader"); }
    // In front means that the bar has its own canvas, sorted by itself on the dialogs' layer at
    // order 1. A canvas being destroyed no longer counts, so the check is right in the frame in
    // which the bar is put back.
    bool HeaderInFront() const {
        engine::Canvas* canvas = HeaderBar()->GetComponent<engine::Canvas>();
        return canvas && !canvas->IsDestroying() && canvas->OverrideSorting() &&
               canvas->SortingLayerName() == "Dialog" && canvas->SortingOrder() == 1;
    }
    bool UseItemButtonShown() const { return HeaderBar()->Find("BtnUseItem")->ActiveSelf(); }
    static std::vector<ArrowHand*> Hands() {
        std::vector<ArrowHand*> hands;
        engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
        for (engine::GameObject* child : canvas->Children()) {
            if (auto* hand = child->GetComponent<ArrowHand>(); hand && !child->IsDestroying()) {
                hands.push_back(hand);
            }
        }
        return hands;
    }
    // Gives the first living hand at that place, or null when there is none.
    static ArrowHand* Hand(ArrowHand::Place place) {
        for (ArrowHand* hand : Hands()) {
            if (hand->GetPlace() == place) {
                return hand;
            }
        }
        return nullptr;
    }

    // The screen as drawn now, into the build tree's screenshots.
    void Shoot(const std::string& name) {
        // The renderer is made at the first picture and kept for the later ones of the same test.
        if (!renderer) {
            renderer = engine::HeadlessRenderer::Create(540, 960);
        }
        ASSERT_NE(renderer, nullptr);
        // The layout is brought up to date without stepping a frame, so taking a picture does not
        // move animations on.
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const auto folder = ShotFolder();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SavePng((folder / name).string()));
    }

    std::shared_ptr<ContentAnalytics> events = std::make_shared<ContentAnalytics>();
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

// With 3 candies the dialog reads 3 and 2 in its grouped count texts; the
// use runs only once the dialog has slid out, and the left button uses nothing.
TEST_F(PlayerDialogsTest, UseItemShowsTheCountNowAndAfterAndUsesOnlyAfterItHides) {
    SetCount(Zund::Item::Candy, 3);
    int used = 0;
    ASSERT_TRUE(PlayerDialogs::ShowUseItemDialog(Zund::Item::Candy, [&used] { ++used; }));
    CustomDialogManager* dialog = Newest();
    ASSERT_NE(dialog, nullptr);
    // A third of a second for the dialog to slide in before its texts are read and its picture is
    // taken.
    Frames(10);
    EXPECT_EQ(dialog->TxtTitle()->GetText(), "要使用糖果嗎？");
    EXPECT_EQ(Text(dialog, 0), "持有數 3");
    EXPECT_EQ(Text(dialog, 1), "→ 2");
    EXPECT_EQ(Text(dialog, 2), "全面回復體力「♥」");
    EXPECT_EQ(ParentName(dialog, 0), "TextGroup(Clone)");
    EXPECT_EQ(ParentName(dialog, 1), "TextGroup(Clone)");
    EXPECT_FLOAT_EQ(ParentY(dialog, 0), PlayerDialogs::kUseItemTextGroupY);
    EXPECT_EQ(Sprite(dialog), "item_candy");
    Shoot("player_use_item.png");

    // The choice is made here, but the action waits until the dialog is gone, so two frames later
    // the count is still 0.
    Press(dialog, "RightInDialog");
    Frames(2);
    EXPECT_EQ(used, 0) << "still sliding out";
    Frames(3);
    // Five frames after the first press the button's own tap guard no longer helps. The dialog
    // itself has to ignore both presses, or used would become 2 or the choice would change.
    Press(dialog, "RightInDialog"); // past the tap span, while it slides out
    Press(dialog, "LeftInDialog");
    Frames(30);
    EXPECT_EQ(used, 1) << "one choice, one use";
    EXPECT_EQ(Newest(), nullptr);

    ASSERT_TRUE(PlayerDialogs::ShowUseItemDialog(Zund::Item::HintGlasses, [&used] { ++used; }));
    EXPECT_EQ(Sprite(Newest()), "icon_answer");
    EXPECT_EQ(Text(Newest(), 2), "顯示答案");
    // The left button closes without a use, so the count keeps the 1 from the candy.
    Press(Newest(), "LeftInDialog");
    Frames(30);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Newest(), nullptr);
}

// The missing-item line names the item; a catalogue name "Candy" reads
// "Candies", whichever item carries it. Its right button leads to the shop.
TEST_F(PlayerDialogsTest, NotHaveItemNamesTheItemAndLeadsToTheShop) {
    struct Case {
        Zund::Item item;
        std::string catalogueName;
        std::string line;
        std::string picture;
    };
    // The third case gives the hint glasses the name "Candy": the line changes to the plural while
    // the picture stays that of the glasses. The plural therefore depends on the name and the
    // picture on the item.
    const Case cases[] = {{Zund::Item::Candy, "糖果", "您沒有「糖果」", "item_candy"},
                          {Zund::Item::HintGlasses, "提示眼鏡", "您沒有「提示眼鏡」", "icon_answer"},
                          {Zund::Item::HintGlasses, "Candy", "您沒有「Candies」", "icon_answer"}};
    for (const Case& c : cases) {
        // Only the entry of the item under test takes the case's name; the other keeps its usual
        // one.
        ZundManager::Instance()->SetItemData(
            {{1, c.item == Zund::Item::Candy ? c.catalogueName : "糖果", "", ""},
             {2, c.item == Zund::Item::HintGlasses ? c.catalogueName : "提示眼鏡", "", ""}});
        ASSERT_TRUE(PlayerDialogs::ShowNotHaveItemDialog(c.item));
        CustomDialogManager* dialog = Newest();
        EXPECT_EQ(Text(dialog, 0), Constant::UseItemDescription[static_cast<std::size_t>(c.item)]);
        EXPECT_EQ(Text(dialog, 1), c.line);
        EXPECT_EQ(Sprite(dialog), c.picture);
        if (c.catalogueName == "提示眼鏡") {
            Frames(10);
            Shoot("player_not_have_item.png");
        }
        // The left button only closes, and after the loop the current screen is still Home.
        Press(dialog, "LeftInDialog");
        Frames(30);
        EXPECT_EQ(Newest(), nullptr);
    }
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenState::Home);
    // The shop screen itself belongs to a later layer: a bare screen stands in.
    if (!engine::ComponentFactory::IsRegistered("Shop")) {
        // The name is registered only when nothing holds it yet, so a real shop screen would not
        // be replaced.
        engine::ComponentFactory::Register<ScreenBase>("Shop");
    }
    ASSERT_TRUE(PlayerDialogs::ShowNotHaveItemDialog(Zund::Item::Candy));
    Press(Newest(), "RightInDialog");
    // Long enough for the dialog to slide out and for the change to the shop that follows it.
    Frames(40);
    EXPECT_EQ(Newest(), nullptr);
    EXPECT_EQ(ScreenManager::Instance()->CurrentScreen(), ScreenState::Shop);
}

// The header's candy button: none owned opens the missing-item dialog, else
// the use dialog; the chat's hint button does the same for hint glasses.
TEST_F(PlayerDialogsTest, CandyButtonOpensTheDialogForTheCount) {
    // With none owned, text 1 is the missing-item line; in the use dialog the same index holds the
    // count after use.
    SetCount(Zund::Item::Candy, 0);
    header->OnTapUseItem();
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(Text(Newest(), 1), "您沒有「糖果」");
    Press(Newest(), "LeftInDialog");
    Frames(30);
    SetCount(Zund::Item::Candy, 5);
    // Empty hearts make the refill visible: one candy goes, from 5 to 4, and the hearts end at the
    // maximum.
    PlayerManager::SaveHeartCount(0);
    header->OnTapUseItem();
    EXPECT_EQ(Text(Newest(), 0), "持有數 5");
    Press(Newest(), "RightInDialog");
    Frames(30);
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), 4);
    EXPECT_EQ(PlayerManager::HeartCount(), PlayerManager::GetMaximumHeart());
}

// No: back to the chat. Yes: the prompt event, then the second dialog,
// whose yes sends the review event, opens the store page and goes on; each
// way closeAction runs exactly once.
TEST_F(PlayerDialogsTest, ReviewRequestRunsItsFollowUpOnceWhicheverWayThePlayerLeaves) {
    // Reads the device's recorded link calls afresh each time, so it can be asked again after
    // every step.
    const auto links = [] {
        return platform::Services::Fakes().device->Calls(platform::DeviceCall::Kind::Link);
    };
    int after = 0;
    ASSERT_TRUE(PlayerDialogs::ShowReviewRequestDateEndAfterDialog([&after] { ++after; }));
    // Refusing at the first question goes on at once and sends no event.
    Press(Newest(), "LeftInDialog");
    Frames(30);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(events->sent.empty());

    ASSERT_TRUE(PlayerDialogs::ShowReviewRequestDateEndAfterDialog([&after] { ++after; }));
    Frames(10);
    Shoot("player_review_request.png");
    Press(Newest(), "RightInDialog");
    Frames(30);
    Shoot("player_review_request_positive.png");
    EXPECT_EQ(events->sent, (std::vector<std::string>{"Other:ShowReviewDialog"}));
    ASSERT_NE(Newest(), nullptr) << "the second dialog";
    // The follow-up still stands at 1 from the first round: while the second dialog is open it
    // must not have run.
    EXPECT_EQ(after, 1);
    // Refusing at the second question also goes on, but opens no link.
    Press(Newest(), "LeftInDialog");
    Frames(30);
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(links().empty());

    ASSERT_TRUE(PlayerDialogs::ShowReviewRequestDateEndAfterDialog([&after] { ++after; }));
    Press(Newest(), "RightInDialog");
    Frames(30);
    Press(Newest(), "RightInDialog");
    Frames(30);
    EXPECT_EQ(after, 3);
    // Only the last event is checked here, as this round has sent the prompt event again before
    // it.
    EXPECT_EQ(events->sent.back(), "Other:MoveReviewPage");
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(links()[0].url, "https://store.example/game");
    EXPECT_EQ(Newest(), nullptr);
}

// Without its definition the request cannot stop the chat: closeAction runs at once.
TEST_F(PlayerDialogsTest, ReviewRequestWithoutItsDefinitionGoesStraightOn) {
    // Refuses each request, which is how a dialog that cannot be opened looks to the caller.
    struct Refusing : IDialogOpener {
        bool OpenDialog(const DialogRequest&) override { return false; }
    };
    GameServices::Register<IDialogOpener>(std::make_shared<Refusing>());
    int after = 0;
    EXPECT_FALSE(PlayerDialogs::ShowReviewRequestDateEndAfterDialog([&after] { ++after; }));
    EXPECT_EQ(after, 1);
}

// The reward notice: title with the candy's name and the count, the count
// before and now grouped at -161.
TEST_F(PlayerDialogsTest, SnsRewardNoticeShowsTheCandiesBeforeAndNow) {
    // The candy is already in the ledger when the notice opens. With 4 held and 1 received, the
    // count before is 4 - 1 = 3, so the notice reads 3 and then 4.
    SetCount(Zund::Item::Candy, 4);
    ASSERT_TRUE(PlayerDialogs::ShowSnsRewardDialog(1));
    CustomDialogManager* dialog = Newest();
    EXPECT_EQ(dialog->TxtTitle()->GetText(), "獲得糖果×1");
    EXPECT_EQ(Text(dialog, 0), "體力全滿");
    EXPECT_EQ(Text(dialog, 1), "持有數 3");
    EXPECT_EQ(Text(dialog, 2), "→ 4");
    EXPECT_EQ(ParentName(dialog, 1), "TextGroup(Clone)");
    EXPECT_FLOAT_EQ(ParentY(dialog, 2), PlayerDialogs::kGetItemTextGroupY);
    Frames(10);
    Shoot("player_sns_reward.png");
    Press(dialog, "CenterInDialog");
    Frames(30);
    EXPECT_EQ(Newest(), nullptr);
}

// Coming back: each taken reward whose notice was not shown is shown on My
// Page of the main scene and counted as shown; elsewhere only counted.
TEST_F(PlayerDialogsTest, RewardNoticesOnComingBackShowOnlyOnMyPage) {
    // The fixture built its scene by hand and loaded none by name, so at this point the main scene
    // is not the current one.
    OfficialSnsReward rewards;
    PlayerManager::SaveIsGetTwitterReward(true);
    PlayerManager::SaveIsGetInstagramReward(true);
    rewards.ShowRewardDialogs();
    EXPECT_EQ(Newest(), nullptr) << "not the main scene";
    // Both rewards count as shown although no dialog appeared, so they will not turn up later on
    // My Page. Facebook was not taken and stays unmarked.
    EXPECT_TRUE(PlayerManager::IsShowTwitterRewardDialog());
    EXPECT_TRUE(PlayerManager::IsShowInstagramRewardDialog());
    EXPECT_FALSE(PlayerManager::IsShowFacebookRewardDialog());

    PlayerManager::SaveIsGetFacebookReward(true);
    // BuildScene serves as the builder of the main scene; loading it replaces the objects and sets
    // header to the new one.
    engine::SceneManager::Register(SceneNames::Main, [this] { BuildScene(); });
    ASSERT_TRUE(engine::SceneManager::LoadScene(SceneNames::Main));
    Frames(2);
    ScreenManager::Instance()->SetCurrentScreen(ScreenState::MyPage);
    rewards.ShowRewardDialogs();
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(Newest()->TxtTitle()->GetText(), "獲得糖果×1");
    EXPECT_TRUE(PlayerManager::IsShowFacebookRewardDialog());
    // Watches this very notice, so its end can be told apart from other dialogs that may open
    // afterwards.
    engine::Handle<CustomDialogManager> notice(Newest());
    Press(Newest(), "CenterInDialog");
    Frames(30);
    EXPECT_FALSE(notice);
    rewards.ShowRewardDialogs();
    // Another dialog may be open by now, so the check is only that it is not the reward notice
    // again.
    EXPECT_TRUE(!Newest() || Newest()->TxtTitle()->GetText() != "獲得糖果×1") << "each notice once";
}

// Page 1 brings the header above the dialog with its hand fading in after
// 0.75 s; page 2 puts it back and points inside the dialog. Closing on page 1
// puts the header back, on page 2 leaves it; the hands go and the action runs.
TEST_F(PlayerDialogsTest, HeartHelpBringsTheHeaderInFrontOnPageOneOnly) {
    // Each round opens the help afresh. The second one also goes through page 2, because the close
    // button is hidden until that page has been reached.
    for (const bool closeOnPageOne : {false, true}) {
        SCOPED_TRACE(closeOnPageOne ? "closed on page 1" : "closed on page 2");
        int closed = 0;
        ASSERT_TRUE(PlayerDialogs::ShowHomeHelpDialog([&closed] { ++closed; }));
        CustomDialogManager* dialog = Newest();
        EXPECT_TRUE(HeaderInFront());
        EXPECT_FALSE(UseItemButtonShown());
        // The property is false while the help is open and true again after it closes, so others
        // can tell when the player is done.
        EXPECT_FALSE(PlayerManager::CloseHeartInDialogProperty().Value());
        EXPECT_EQ(PlayerManager::HomeHelpDialogPageProperty().Value(), 1);
        EXPECT_EQ(dialog->TxtTitle()->GetText(), Constant::HomeHelpTitle[0]);
        EXPECT_FALSE(dialog->BtnClose()->GetGameObject()->ActiveSelf());
        EXPECT_NE(dialog->GetImage(0)->GetGameObject()->Find("LayoutHearts(Clone)"), nullptr);
        ArrowHand* headerHand = Hand(ArrowHand::Place::Header);
        ArrowHand* dialogHand = Hand(ArrowHand::Place::InHomeHelpDialog);
        ASSERT_NE(headerHand, nullptr);
        ASSERT_NE(dialogHand, nullptr);
        // Both hands exist from the start, but the header's is still transparent and the dialog's
        // arrow is inactive until page 2.
        EXPECT_FLOAT_EQ(headerHand->Arrow()->GetColor().a, 0.0f);
        EXPECT_FALSE(dialogHand->Arrow()->GetGameObject()->ActiveSelf());
        // 25 frames are past the 0.75 s after which the header's hand is to be fully visible.
        Frames(25); // 0.83 s
        EXPECT_FLOAT_EQ(headerHand->Arrow()->GetColor().a, 1.0f);
        if (!closeOnPageOne) {
            Shoot("player_heart_help_page1.png");
        }

        Press(dialog, "RightInDialog");
        Frames(2);
        EXPECT_EQ(PlayerManager::HomeHelpDialogPageProperty().Value(), 2);
        EXPECT_EQ(dialog->TxtTitle()->GetText(), Constant::HomeHelpTitle[1]);
        // Everything done for page 1 is undone here: the bar returns to its normal sorting, its
        // item button comes back, and the arrow changes from the header to the dialog.
        EXPECT_FALSE(HeaderInFront());
        EXPECT_TRUE(UseItemButtonShown());
        EXPECT_TRUE(dialog->BtnClose()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(headerHand->Arrow()->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(dialogHand->Arrow()->GetGameObject()->ActiveSelf());
        if (!closeOnPageOne) {
            Frames(30);
            Shoot("player_heart_help_page2.png");
        }
        if (closeOnPageOne) {
            // Together with the two frames above this leaves six frames between presses, enough
            // for the tap guard to let the next one through.
            Frames(4);
            Press(dialog, "LeftInDialog");
            Frames(2);
            // Going back to page 1 lifts the header again, so the close below has to put it back
            // itself.
            EXPECT_TRUE(HeaderInFront());
            EXPECT_TRUE(dialog->BtnClose()->GetGameObject()->ActiveSelf()) << "the close button stays";
        }
        Frames(4);
        Press(dialog, "close");
        Frames(30);
        // The end state is the same for both rounds: header back, item button shown, hands gone,
        // and the action run exactly once.
        EXPECT_FALSE(HeaderInFront());
        EXPECT_TRUE(UseItemButtonShown());
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(PlayerManager::CloseHeartInDialogProperty().Value());
        EXPECT_TRUE(Hands().empty());
        EXPECT_EQ(Newest(), nullptr);
    }
}

// The help button on Home opens the heart help itself.
TEST_F(PlayerDialogsTest, HelpButtonOnHomeOpensTheHeartHelp) {
    // On Home the help button goes to this dialog, and the header is in front straight away,
    // without a frame in between.
    header->OnTapHelp();
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(Newest()->TxtTitle()->GetText(), Constant::HomeHelpTitle[0]);
    EXPECT_TRUE(HeaderInFront());
}

} // namespace
} // namespace game::test
