/*
 * Opens the real quest screen from its built-in template and plays it by tapping rows. Quest data
 * and saved counts decide what a row shows; a tap either opens the "not achieved" dialog or grants
 * the item, marks the quest received, moves the row to the other list, reports an event and opens
 * the item dialog. The fixture supplies what this needs: registered components, item names,
 * quests, one canvas for the screen and a tagged one for dialogs. A separate test without the
 * fixture checks the names sent with the event.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/backend/BackendModule.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogManager.h"
#include "game/framework/ScreenComponents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/quest/Quest.h"
#include "game/gameplay/quest/QuestModule.h"
#include "game/gameplay/quest/QuestRow.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Keeps the parameters whole, so a test can look at single fields of an event.
struct RecordingAnalytics : IAnalyticsDispatch {
    std::vector<std::pair<std::string, nlohmann::json>> sent;
    void Send(const std::string& name, const nlohmann::json& parameters) override {
        sent.emplace_back(name, parameters);
    }
};

// The quest screen from its built-in template over quest data of the test's own.
class QuestScreenTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        UseBuiltInUi();
        // Components have to be registered before a template that uses them is instantiated, so
        // this comes ahead of any Open.
        DialogComponents::RegisterAll();
        ScreenComponents::RegisterAll();
        BackendModule::Register();
        QuestModule::Register();
        BaseButton::SetSoundPlayer([](const std::string&) {});
        GameServices::Register<IAnalyticsDispatch>(analytics);
        ZundManager::Instance()->SetItemData(
            {{1, "糖果", "item_candy", "恢復愛心的糖果"}, {2, "提示眼鏡", "item_hint", "看得見回答的評價"}});
        // Quest 1 is cleared from the start by the login count saved below. Quest 4 has no usable
        // condition and an item number beyond the two items defined above, to show that such an
        // entry still gets its row.
        WriteMaster(QuestManager::kQuestMaster, R"([
          {"quest_id": 1, "title": "累積登入1天", "conditions": {"need": 1, "file_name": "common", "key": "LoginDayCount", "count": 1, "item_no": 0, "gift_count": 2}},
          {"quest_id": 2, "title": "分享2.5次", "conditions": {"need": 2.5, "file_name": "common", "key": "ShareCount", "count": 3, "item_no": 1, "gift_count": 1}},
          {"quest_id": 103, "title": "看完約會故事", "conditions": {"need": 1, "method": "IsShowDateStory", "type": 3, "count": 1, "item_no": 1, "gift_count": 2}},
          {"quest_id": 4, "title": "沒有條件", "conditions": {"need": 1, "item_no": 7, "gift_count": 1}}
        ])");
        SaveManager::Instance().SetInt(SaveKey::SaveFileName::common, "LoginDayCount", 1);
        // The manager is rebuilt after both the table and the login count are in place, so it
        // starts from this data.
        QuestManager::Destroy();
        engine::Engine::Step(0.0f);
        root = MakeCanvas("RootCanvas");
        engine::GameObject* dialogs = MakeCanvas("DialogCanvas");
        // Dialogs are placed on the canvas that carries this tag, and OpenDialog looks for them by
        // the same tag.
        dialogs->SetTag(DialogManager::DialogCanvasTag);
        dialogs->GetComponent<engine::Canvas>()->SetSortingLayerName("Dialog");
    }
    void TearDown() override {
        BaseButton::SetSoundPlayer(nullptr);
        // Cached templates are dropped so that the next test builds its own.
        engine::Templates::ClearCache();
        GameplayTest::TearDown();
    }
    static engine::GameObject* MakeCanvas(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // A match of 0 scales by width alone: a screen 540 wide shows the 1080 wide layout at one
        // half.
        scaler->SetMatchWidthOrHeight(0.0f);
        engine::UISystem::FitRootCanvas(*object->AddComponent<engine::Canvas>());
        return object;
    }
    // Returns null when the template or its Quest component is missing, so the tests assert on it.
    // Initialize comes before Show, as the screen has to be set up before it is displayed.
    Quest* Open() {
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Screen/Quest", root);
        Quest* screen = object ? object->GetComponent<Quest>() : nullptr;
        if (screen) {
            screen->Initialize();
            screen->Show();
        }
        return screen;
    }
    // A row moves between the two lists when its reward is taken, so both are searched. The result
    // is null if the id is in neither; ButtonSprite and ListOf don't check for that and need an id
    // that has a row.
    static QuestRow* Row(int id) {
        for (const char* list : {"NotAchieved", "Achieved"}) {
            std::string path = std::string("RootCanvas/Quest(Clone)/Scroll/Viewport/Content/") + list +
                               "/QuestRow" + std::to_string(id);
            if (engine::GameObject* object = engine::GameObject::FindByName(path, true)) {
                return object->GetComponent<QuestRow>();
            }
        }
        return nullptr;
    }
    static std::string ButtonSprite(int id) {
        auto* image = Row(id)->Button()->GetGameObject()->GetComponent<engine::Image>();
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    }
    static std::string ListOf(int id) { return Row(id)->GetGameObject()->Parent()->Name(); }
    static CustomDialogManager* OpenDialog() {
        engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
        for (engine::GameObject* child : canvas->Children()) {
            // A dialog being closed can still hang on the canvas for a while and must not be taken
            // for the open one.
            if (!child->IsDestroying()) {
                return child->GetComponent<CustomDialogManager>();
            }
        }
        return nullptr;
    }
    static void Step(float seconds) {
        // Runs frames of 0.05 seconds, so animations and delayed calls see ordinary frame times.
        // The small tolerance keeps rounding from adding a frame: 0.1 gives two frames, not three.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine::Engine::Step(0.05f);
        }
    }
    void Shoot(const std::string& name) {
        // Half the reference resolution in both directions, so the picture keeps the shape of the
        // layout.
        auto renderer = engine::HeadlessRenderer::Create(540, 960);
        ASSERT_TRUE(renderer);
        engine::UISystem::UpdateLayout();
        engine::UISystem::Draw(*renderer, engine::Color::FromBytes(0xf6, 0xd8, 0xe4));
        const char* binary = std::getenv("GAME_BINARY_DIR");
        const auto folder = std::filesystem::path(binary ? binary : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SavePng((folder / name).string()));
    }

    engine::GameObject* root = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(QuestScreenTest, RowsShowTitleRewardAndWhetherTheyAreCleared) {
    ASSERT_TRUE(Open());
    Step(0.1f);
    ASSERT_TRUE(Row(1) && Row(2) && Row(103) && Row(4));
    EXPECT_EQ(engine::GameObject::FindByName(
                  "RootCanvas/Quest(Clone)/Scroll/Viewport/Content/NotAchieved/QuestRow1/Title")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "累積登入1天");
    EXPECT_EQ(engine::GameObject::FindByName(
                  "RootCanvas/Quest(Clone)/Scroll/Viewport/Content/NotAchieved/QuestRow1/Count")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "2");
    // "pre_2" is the button of a cleared quest whose reward waits, "pre_1" that of a quest not yet
    // reached.
    EXPECT_EQ(ButtonSprite(1), "pre_2");
    EXPECT_EQ(ButtonSprite(2), "pre_1");
    EXPECT_EQ(ButtonSprite(103), "pre_1");
    EXPECT_FALSE(engine::GameObject::FindByName("RootCanvas/Quest(Clone)/QuestRecieveReset", true))
        << "the debug reset only behind the debug gate";
    Shoot("quest_screen.png");
}

TEST_F(QuestScreenTest, TheFractionalNeedIsOneRuleForRowBadgeAndCount) {
    SaveManager::Instance().SetInt(SaveKey::SaveFileName::common, "ShareCount", 2);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Row(2)->IsClear()) << "2 of 2.5 is not reached";
    // The one cleared quest is the login quest from SetUp; 2 shares add nothing.
    EXPECT_EQ(QuestManager::GetClearCount(), 1);
    // The tap must stop at the dialog: no received flag and no event.
    Row(2)->Button()->Tap();
    Step(0.3f);
    CustomDialogManager* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DialogName(), Dialog::Name::NotAchieved);
    EXPECT_FALSE(QuestManager::IsReceived(2));
    EXPECT_TRUE(analytics->sent.empty());
}

TEST_F(QuestScreenTest, ReceivingGrantsShowsTheCountsMovesTheRowAndReports) {
    // Starting with 5 candies lets the dialog prove both of its numbers, the stock before the
    // reward and the 5 + 2 = 7 after it.
    CommonManager::AddItemCount(static_cast<int>(Zund::Item::Candy), 5);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(QuestManager::CanReceiveProperty().Value());
    Row(1)->Button()->Tap();
    Step(0.4f);
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), 7);
    EXPECT_TRUE(QuestManager::IsReceived(1));
    EXPECT_EQ(ListOf(1), "Achieved");
    EXPECT_FALSE(Row(1)->Button()->GetGameObject()->ActiveSelf());
    // Quest 1 was the only cleared one, so taking its reward leaves nothing to receive.
    EXPECT_FALSE(QuestManager::CanReceiveProperty().Value());
    ASSERT_EQ(analytics->sent.size(), 1u);
    EXPECT_EQ(analytics->sent[0].first, "GetQuestReward");
    EXPECT_EQ(analytics->sent[0].second["content"], "LoginDay1");
    CustomDialogManager* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DialogName(), Dialog::Name::GetItem);
    EXPECT_EQ(dialog->TxtTitle()->GetText(), "獲得糖果×2");
    EXPECT_EQ(dialog->GetText(0)->GetText(), "恢復愛心的糖果");
    EXPECT_EQ(dialog->GetText(1)->GetText(), "持有數 5");
    EXPECT_EQ(dialog->GetText(2)->GetText(), "→ 7");
    Shoot("quest_get_item.png");

    // The button is hidden by now, but Tap calls it directly. The row itself has to refuse a
    // second reward; hiding the button isn't the protection.
    Row(1)->Button()->Tap();
    Step(0.2f);
    EXPECT_EQ(ZundManager::Instance()->GetItemCount(Zund::Item::Candy), 7) << "a received row grants nothing";
}

TEST_F(QuestScreenTest, AQuestClearedWhileHiddenShowsOnTheNextShow) {
    Quest* screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(ButtonSprite(103), "pre_1");
    screen->Hide();
    // Type 3 in the quest data is this character. The change happens while the screen is hidden,
    // so the row has to read its state again in Show.
    CharacterManager::SaveShowDateStory(Character::Chara3Ombrel, true);
    screen->Show();
    EXPECT_EQ(ButtonSprite(103), "pre_2");
    EXPECT_TRUE(Row(103)->IsClear());
}

TEST_F(QuestScreenTest, ReceivedQuestsStayReceivedAfterARestart) {
    ASSERT_TRUE(Open());
    Row(1)->Button()->Tap();
    Step(0.4f);
    RestartGame();
    // The screen's parent from SetUp belongs to the game before the restart, so a new one is
    // needed. No dialog is opened after this point, so the dialog canvas isn't rebuilt.
    root = MakeCanvas("RootCanvas");
    ASSERT_TRUE(Open());
    EXPECT_EQ(ListOf(1), "Achieved");
    EXPECT_FALSE(Row(1)->Button()->GetGameObject()->ActiveSelf());
    // Quest 2 was not received and shows that the restored flag is kept per quest.
    EXPECT_EQ(ListOf(2), "NotAchieved");
}

TEST(QuestEventContentTest, NamesTheConditionOrNothing) {
    struct Case {
        const char* conditions;
        const char* content;
    };
    // Saved counts give a prefix and the "count" field, so key LoginDayCount with 7 becomes
    // "LoginDay7"; the two story methods give a prefix and the "type". A key without its file, a
    // key outside the two known ones and an empty condition give an empty text.
    const Case cases[] = {
        {R"({"file_name": "common", "key": "LoginDayCount", "count": 7})", "LoginDay7"},
        {R"({"file_name": "common", "key": "ShareCount", "count": 3})", "SnsPost3"},
        {R"({"method": "IsShowDateStory", "type": 3})", "CharaClear_3"},
        {R"({"method": "IsShowAfterStory", "type": 3})", "CharaAfter_3"},
        {R"({"key": "LoginDayCount", "count": 7})", ""},
        {R"({"file_name": "common", "key": "RetryCount"})", ""},
        {R"({})", ""},
    };
    for (const Case& c : cases) {
        const nlohmann::ordered_json quest = {{"conditions", nlohmann::ordered_json::parse(c.conditions)}};
        EXPECT_EQ(Quest::QuestEventContent(QuestManager::Node(quest)), c.content) << c.conditions;
    }
}

} // namespace
} // namespace game::test
