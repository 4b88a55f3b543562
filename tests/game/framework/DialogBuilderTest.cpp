/*
 * Checks how a dialog is put together from its JSON definition and how it behaves once it is on
 * the canvas. A test writes definitions with WriteInfos, or relies on the built-in ones, then
 * calls Open with an enum name and reads texts, images, buttons and tabs back through the dialog's
 * getters. A definition has to be written before the dialog that uses it is opened. Time moves on
 * by Step, so animation states and tap spans are checked at chosen moments. The sounds a tap makes
 * collect in the fixture's list, which the tests compare in order.
 */
#include "DialogTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/StringExtension.h"

#include <any>
#include <cmath>

namespace game::test {
namespace {

using engine::Vector2;

// Expected colours go through the same kind of hex text as the definitions, so a table row can be
// compared with its JSON entry by eye.
engine::Color Hex(const char* hex) {
    return StringExtension::ToColor(hex);
}

// The tolerance of 0.001 is below one step of an 8-bit channel (1/255 is about 0.0039), so
// rounding passes but a colour that is one step off in any channel fails.
void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

Vector2 LocalOf(const engine::GameObject* o) {
    return o->GetTransform().LocalPosition();
}

// The result of Of is used directly, so the object passed in must have a RectTransform.
Vector2 SizeOf(const engine::GameObject* o) {
    return engine::RectTransform::Of(o)->Size();
}

// A component that records the close notification in the order it comes.
struct CloseListener : engine::Component {
    // Not owned. It has to be set before the first notification comes, since the handler writes
    // through it unchecked, and the vector must outlive the listener.
    std::vector<std::string>* log = nullptr;
    // Starts at -1 because 0 is what GetParseNotificationDialogID gives for a notification without
    // an ID; the two cases stay distinct.
    int dialogID = -1;
    void Awake() override {
        RegisterMessage("dialogActionCommonClose", [this](const std::any& arg) {
            // The cast throws std::bad_any_cast when the message carries anything but a
            // Notification, so a changed payload type shows up as a failure here and not as a
            // wrong ID.
            const auto& note = std::any_cast<const NotificationCenter::Notification&>(arg);
            dialogID = CustomDialogManager::GetParseNotificationDialogID(note);
            log->push_back("notification");
        });
    }
};

class DialogBuilderTest : public DialogTest {};

// Entries a and b must come out alike: a FontSize of 0 counts as not given, so both get 40. Entry
// e shows two more fallbacks: "upperleft" does not match UpperLeft, because anchor names are
// case-sensitive, and gives MiddleCenter, while a null LineSpacing gives 1.4. Both TextTitle and
// TextGacha lead to the w6 font.
TEST_F(DialogBuilderTest, TextsFollowTheEntryOrTheSkeletonDefaults) {
    WriteInfos("Dialogs_Rozk", R"({"TestDayone": {"BasePrefab": "DialogBase", "Texts": [
        {"Name": "a", "FontSize": 0, "Color": ""},
        {"Name": "b"},
        {"Name": "c", "FontSize": 55, "Color": "ff0000", "LineSpacing": 2.0, "PosX": 12, "PosY": -34},
        {"Name": "d", "TextAnchor": "UpperLeft", "FontPrefab": "TextTitle"},
        {"Name": "e", "TextAnchor": "upperleft", "FontPrefab": "TextGacha", "LineSpacing": null}
    ]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::TestDayone);
    ASSERT_NE(dialog, nullptr);
    // One row for each entry of the definition, in the same order. The index is the number that
    // GetText expects, counted from 0.
    struct Case {
        int index;
        const char* text;
        int size;
        const char* color;
        float spacing;
        engine::TextAnchor anchor;
        const char* font;
        Vector2 position;
    };
    const char* w3 = "Fonts/hiragino-sans-cns-w3";
    const char* w6 = "Fonts/hiragino-sans-cns-w6";
    const Case cases[] = {
        {0, "a", 40, "#4a4a4a", 1.4f, engine::TextAnchor::MiddleCenter, w3, {0, 0}},
        {1, "b", 40, "#4a4a4a", 1.4f, engine::TextAnchor::MiddleCenter, w3, {0, 0}},
        {2, "c", 55, "#ff0000", 2.0f, engine::TextAnchor::MiddleCenter, w3, {12, -34}},
        {3, "d", 40, "#4a4a4a", 1.4f, engine::TextAnchor::UpperLeft, w6, {0, 0}},
        {4, "e", 40, "#4a4a4a", 1.4f, engine::TextAnchor::MiddleCenter, w6, {0, 0}},
    };
    // Stops the test if an entry was skipped or made twice, as the rows below would then be
    // compared with the wrong texts.
    ASSERT_EQ(dialog->Texts()->ChildCount(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Text* text = dialog->GetText(c.index);
        ASSERT_NE(text, nullptr);
        // The object's name carries the entry's number, not its "Name", which becomes the
        // displayed text: entry c is the object "Text2" showing "c".
        EXPECT_EQ(text->GetGameObject()->Name(), "Text" + std::to_string(c.index));
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_EQ(text->FontSize(), c.size);
        ExpectColor(text->GetColor(), Hex(c.color));
        EXPECT_FLOAT_EQ(text->LineSpacing(), c.spacing);
        EXPECT_EQ(text->Alignment(), c.anchor);
        EXPECT_EQ(text->Font(), c.font);
        EXPECT_FLOAT_EQ(LocalOf(text->GetGameObject()).x, c.position.x);
        EXPECT_FLOAT_EQ(LocalOf(text->GetGameObject()).y, c.position.y);
    }
}

// A title has defaults of its own, apart from those of the body texts: size 48 instead of 40,
// colour #2d2d2d instead of #4a4a4a, and the w6 font even when no FontPrefab is named. A FontSize
// of 0 again means the default.
TEST_F(DialogBuilderTest, TitleTakesItsOwnColourAndSizeOrTheDefaults) {
    WriteInfos("Dialogs_Rozk", R"({
        "TestDayone": {"BasePrefab": "DialogBase", "Title": {"Name": "標題", "Color": "", "FontSize": 0}},
        "HouseAd": {"BasePrefab": "DialogBase", "Title": {"Name": "廣告", "Color": "00ff00", "FontSize": 60}}})");
    CustomDialogManager* plain = Open(Dialog::Name::TestDayone);
    CustomDialogManager* own = Open(Dialog::Name::HouseAd);
    // Both pointers are checked together because everything below uses one or the other.
    ASSERT_TRUE(plain && own);
    EXPECT_EQ(plain->TxtTitle()->GetText(), "標題");
    EXPECT_EQ(plain->TxtTitle()->FontSize(), 48);
    ExpectColor(plain->TxtTitle()->GetColor(), Hex("#2d2d2d"));
    EXPECT_EQ(own->TxtTitle()->FontSize(), 60);
    ExpectColor(own->TxtTitle()->GetColor(), Hex("#00ff00"));
    EXPECT_EQ(own->TxtTitle()->Font(), "Fonts/hiragino-sans-cns-w6");
}

// Scale may be one number for both axes, an array of two, or an object with X and Y. Image 2 gives
// a Size of 50 by 60 as well as a Width of 70 and a Height of 80 and must end at 70 by 80, so
// Width and Height have to be applied after Size. An unknown atlas or sprite name hides the image
// but does not drop it.
TEST_F(DialogBuilderTest, ImagesTakeScaleSizeAndPositionInOrder) {
    WriteInfos("Dialogs_Rozk", R"({"TestDayone": {"BasePrefab": "DialogBase", "Images": [
        {"SpriteAtlas": "SpriteAtlas/Dialog", "FileName": "sns_icon", "Scale": 2, "PosX": 5, "PosY": 6},
        {"SpriteAtlas": "SpriteAtlas/Dialog", "FileName": "sns_icon", "Scale": [2, 3], "Size": {"x": 50, "y": 60}},
        {"SpriteAtlas": "SpriteAtlas/Dialog", "FileName": "sns_icon", "Scale": {"X": 2, "Y": 3},
         "Size": {"x": 50, "y": 60}, "Width": 70, "Height": 80, "Color": "ff000080"},
        {"SpriteAtlas": "SpriteAtlas/Missing", "FileName": "sns_icon", "Scale": 1},
        {"SpriteAtlas": "SpriteAtlas/Dialog", "FileName": "no_such_sprite", "Scale": 1},
        {"FileName": "", "Scale": 1, "Size": {"x": 10, "y": 20}}
    ]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::TestDayone);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int index;
        bool active;
        Vector2 scale;
        Vector2 size;
    };
    // Images 3 and 4 name an atlas and a sprite that cannot be found. They keep their places, so
    // image 5 is still reached by its own index.
    const Case cases[] = {
        {0, true, {2, 2}, {200, 200}},  {1, true, {2, 3}, {50, 60}},    {2, true, {2, 3}, {70, 80}},
        {3, false, {1, 1}, {100, 100}}, {4, false, {1, 1}, {100, 100}}, {5, true, {1, 1}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine::Image* image = dialog->GetImage(c.index);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetGameObject()->ActiveSelf(), c.active);
        EXPECT_FLOAT_EQ(image->GetTransform().LocalScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(image->GetTransform().LocalScale().y, c.scale.y);
        // Size counts only for an image that is shown; the hidden ones are checked for their state
        // and scale alone.
        if (c.active) {
            EXPECT_FLOAT_EQ(SizeOf(image->GetGameObject()).x, c.size.x);
            EXPECT_FLOAT_EQ(SizeOf(image->GetGameObject()).y, c.size.y);
        }
    }
    EXPECT_EQ(LocalOf(dialog->GetImage(0)->GetGameObject()).x, 5.0f);
    EXPECT_EQ(LocalOf(dialog->GetImage(0)->GetGameObject()).y, 6.0f);
    // The definition writes the eight digits without a leading #, the expectation with one. Both
    // forms have to give the same colour, alpha included.
    ExpectColor(dialog->GetImage(2)->GetColor(), Hex("#ff000080"));
}

// The four buttons cover four cases: defaults alone, defaults overridden by the entry, a
// transparent button with a child of its own, and a PositionType that has no defaults.
TEST_F(DialogBuilderTest, ButtonsStandAtTheirDefaultsUnlessPlaced) {
    WriteInfos("Dialogs_Rozk", R"({"TestDayone": {"BasePrefab": "DialogBase", "Buttons": [
        {"PositionType": "LeftInDialog", "Name": "取消", "Size": {"X": 500, "Y": 50}},
        {"PositionType": "RightInDialog", "Name": "確定", "Position": {"X": 100, "Y": 200},
         "Scale": {"X": 0.5, "Y": 0.5}, "TextFontSize": 28,
         "Images": [{"SpriteAtlas": "SpriteAtlas/Dialog", "FileName": "sns_icon", "Scale": 1}]},
        {"PositionType": "CenterInDialog", "Name": "", "IsTransparent": true, "ChildAlignment": "MiddleLeft",
         "TransparentChild": [{"SpriteAtlas": "SpriteAtlas/Dialog", "FileName": "reward_candy", "Scale": 1}]},
        {"PositionType": "Custom", "Name": "自訂", "Size": {"X": 300, "Y": 90}}
    ]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::TestDayone);
    ASSERT_NE(dialog, nullptr);

    // PositionType is both the key to the defaults and the name under which GetButton finds the
    // button later.
    BaseButton* left = dialog->GetButton("LeftInDialog");
    ASSERT_NE(left, nullptr);
    // The entry has no Position, so these coordinates come from the defaults for LeftInDialog. The
    // Cancel type comes from there too, as the entry names no type.
    EXPECT_EQ(LocalOf(left->GetGameObject()).x, -210.0f);
    EXPECT_EQ(LocalOf(left->GetGameObject()).y, -370.0f);
    EXPECT_EQ(left->Type(), ButtonType::Cancel);
    // The face from the defaults comes at its native size, over "Size".
    EXPECT_FLOAT_EQ(SizeOf(left->GetGameObject()).x, 360.0f);
    // Find takes a path: the label is not a direct child of the button but sits inside its
    // Wrapper.
    EXPECT_EQ(left->GetGameObject()->Find("Wrapper/Text")->GetComponent<engine::Text>()->GetText(), "取消");

    BaseButton* right = dialog->GetButton("RightInDialog");
    ASSERT_NE(right, nullptr);
    // A Position in the entry replaces the default place completely; it is not added to it as an
    // offset.
    EXPECT_EQ(LocalOf(right->GetGameObject()).x, 100.0f);
    EXPECT_EQ(LocalOf(right->GetGameObject()).y, 200.0f);
    EXPECT_FLOAT_EQ(right->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(right->Type(), ButtonType::Normal);
    engine::GameObject* wrapper = right->GetGameObject()->Find("Wrapper");
    // The count is asserted first because the two GetChild calls below rely on both children being
    // there.
    ASSERT_EQ(wrapper->ChildCount(), 2u);
    EXPECT_NE(wrapper->GetChild(0)->GetComponent<engine::Image>(), nullptr); // behind the label
    EXPECT_EQ(wrapper->GetChild(1)->GetComponent<engine::Text>()->FontSize(), 28);

    BaseButton* clear = dialog->GetButton("CenterInDialog");
    ASSERT_NE(clear, nullptr);
    // A transparent button keeps its Image component but loses the sprite, and the alpha goes to
    // 0.
    EXPECT_EQ(clear->GetComponent<engine::Image>()->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(clear->GetComponent<engine::Image>()->Alpha(), 0.0f);
    EXPECT_EQ(clear->GetGameObject()->ChildCount(), 2u); // wrapper and the transparent child
    auto* layout = clear->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->childAlignment, engine::TextAnchor::MiddleLeft);
    // The transparent button leaves its children's widths alone, while an ordinary button, such as
    // the right one below, lets the layout group control them. Comparing both shows that the
    // setting follows IsTransparent.
    EXPECT_FALSE(layout->childControlWidth);
    EXPECT_TRUE(right->GetComponent<engine::HorizontalLayoutGroup>()->childControlWidth);

    // A name without defaults keeps the template's face and its own size.
    BaseButton* custom = dialog->GetButton("Custom");
    ASSERT_NE(custom, nullptr);
    EXPECT_FLOAT_EQ(SizeOf(custom->GetGameObject()).x, 300.0f);
    // Without defaults and without a Position the button stays at 0, unlike the left one, which
    // was moved to -370.
    EXPECT_EQ(LocalOf(custom->GetGameObject()).y, 0.0f);

    // Taps straight after opening make no sound. The same taps do once actions are bound and 0.2 s
    // have passed, so the list must still be empty here.
    left->Tap();
    right->Tap();
    EXPECT_EQ(sounds, (std::vector<std::string>{}));
    // The four actions are for the centre, left, right and close buttons, in that order. A null
    // leaves the button without an action, so here the left and right buttons alone are bound.
    dialog->AddAction(
        nullptr, [] {}, [] {}, nullptr);
    Step(0.2f);
    left->Tap();
    right->Tap();
    // The order follows the taps, and each sound follows the button's type: Cancel for the left
    // one, Normal for the right one.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Sounds/cancell", "Sounds/button00"}));
}

// Definitions of the same name are not merged. A merge would keep the built-in text, so the count
// of 0 texts is what shows that the old entry is gone as a whole.
TEST_F(DialogBuilderTest, ALaterFileReplacesTheWholeDefinition) {
    // The built-in DateChange has a text; this one has none.
    WriteInfos("Dialogs_Rozk", R"({"DateChange": {"BasePrefab": "DialogBase",
        "Buttons": [{"PositionType": "CenterInDialog", "Name": "OK"}]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::DateChange);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Texts()->ChildCount(), 0u);
    EXPECT_EQ(dialog->TxtTitle()->GetText(), "");
    EXPECT_NE(dialog->GetButton("CenterInDialog"), nullptr);
}

// HouseAd is a valid name, but no definition is written for it in this test; 25 is a number cast
// to the enum. Both must give null and leave nothing half-built on the canvas.
TEST_F(DialogBuilderTest, ANumberWithoutDefinitionMakesNothing) {
    EXPECT_EQ(Open(Dialog::Name::HouseAd), nullptr);
    // This call goes to the manager directly and not through the fixture's Open, so the null is
    // the manager's own answer.
    EXPECT_EQ(DialogManager::Instance()->CreateDialog(static_cast<Dialog::Name>(25)), nullptr);
    EXPECT_EQ(canvas->ChildCount(), 0u);
    EXPECT_FALSE(DialogManager::IsExistDialog());
}

// The definition has no CenterInDialog button. The centre action then goes to CenterInDialogGray,
// and BigCenterInDialog does not receive it although it is in the centre as well.
TEST_F(DialogBuilderTest, CentreActionFallsBackToTheGreyButton) {
    WriteInfos("Dialogs_Rozk", R"({"TestDayone": {"BasePrefab": "DialogBase", "Buttons": [
        {"PositionType": "CenterInDialogGray", "Name": "灰"}, {"PositionType": "BigCenterInDialog", "Name": "大"}]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::TestDayone);
    ASSERT_NE(dialog, nullptr);
    int centre = 0;
    dialog->AddAction([&] { ++centre; }, [] {}, nullptr, nullptr); // no left button: skipped, logged
    dialog->GetButton("BigCenterInDialog")->Tap();
    EXPECT_EQ(centre, 0);
    dialog->GetButton("CenterInDialogGray")->Tap();
    EXPECT_EQ(centre, 1);
    dialog->GetButton("CenterInDialogGray")->Tap(); // inside the 100 ms span
    EXPECT_EQ(centre, 1);
    // 0.12 s is just over the 100 ms span, so the next tap counts again and brings the total to 2.
    Step(0.12f);
    dialog->GetButton("CenterInDialogGray")->Tap();
    EXPECT_EQ(centre, 2);
}

// Follows one tap on the close button from start to end. The notification has to go out first,
// while the dialog still exists, then the opener's action runs, and the object is destroyed only
// when the closing animation is over.
TEST_F(DialogBuilderTest, CloseButtonPostsBeforeTheOpenersActionAndDestroysAfterTheAnimation) {
    CustomDialogManager* dialog = Open(Dialog::Name::ZundInheritanceComplete);
    ASSERT_NE(dialog, nullptr);
    // The listener and the opener's action write to the same log, which turns the order of the two
    // into something that can be compared.
    std::vector<std::string> log;
    auto* listener =
        engine::GameObject::Create("Listener")->AddComponentWith<CloseListener>([&](CloseListener& l) {
            l.log = &log;
        });
    // The listener is reached in two steps: this call makes it an observer of the name, and the
    // handler registered in Awake under the same name receives the message.
    NotificationCenter::DefaultCenter()->AddObserver(listener, "dialogActionCommonClose");
    int finished = 0;
    // The action has to close the dialog by calling HideDialog. The false says that no other
    // dialog follows.
    dialog->AddAction(nullptr, nullptr, nullptr, [&] {
        log.push_back("close action");
        dialog->HideDialog([&] { ++finished; }, false);
    });
    Step(0.2f); // opened
    ASSERT_TRUE(dialog->BtnClose()->GetGameObject()->ActiveInHierarchy());
    // The handle turns false when the object is destroyed, which a plain pointer could not tell.
    // It is taken before the tap, while the dialog is sure to exist.
    engine::Handle<engine::GameObject> object(dialog->GetGameObject());
    dialog->BtnClose()->Tap();
    EXPECT_EQ(log, (std::vector<std::string>{"notification", "close action"}));
    EXPECT_EQ(listener->dialogID, 12);
    EXPECT_EQ(sounds.back(), "Sounds/cancell");
    // The close is still running at 0.16 s and is over by 0.26 s. These two points bracket the
    // animation, so a change of its length beyond them needs new steps here.
    Step(0.16f);
    EXPECT_TRUE(object);
    EXPECT_EQ(finished, 0);
    Step(0.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(finished, 1);
    // Half a second more must not run the finish action again.
    Step(0.5f);
    EXPECT_EQ(finished, 1);
}

// Both dialogs use built-in definitions, one that asks for the close button and one that does not.
// The template holds the button in either case; only its active state differs.
TEST_F(DialogBuilderTest, CloseButtonIsShownOnlyWhenTheDefinitionAsks) {
    CustomDialogManager* with = Open(Dialog::Name::ZundReRequestComplete);
    CustomDialogManager* without = Open(Dialog::Name::DateChange);
    ASSERT_TRUE(with && without);
    EXPECT_TRUE(with->BtnClose()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(without->BtnClose()->GetGameObject()->ActiveSelf());
}

// Tab texts have a numbering of their own: tabs count from 1 and the texts inside each from 0, so
// GetTabText(2, 1) is "two-b". They do not extend the body's numbers, which is why GetText(1) is
// null although three more texts exist.
TEST_F(DialogBuilderTest, TabsNumberTheirTextsAfreshAndSwitchOnTap) {
    WriteInfos("Dialogs_Rozk", R"({"DownloadConfirm": {"BasePrefab": "DialogTab", "Texts": [{"Name": "body"}],
        "Tabs": [{"Title": {"Name": "一"}, "Texts": [{"Name": "one"}]},
                 {"Title": {"Name": "二"}, "Texts": [{"Name": "two-a"}, {"Name": "two-b"}]}]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::DownloadConfirm);
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* tab1 = dialog->Tabs()->Find("tab1Content");
    engine::GameObject* tab2 = dialog->Tabs()->Find("tab2Content");
    engine::GameObject* btn1 = dialog->TabButtons()->Find("btnTab1");
    engine::GameObject* btn2 = dialog->TabButtons()->Find("btnTab2");
    EXPECT_TRUE(tab1->ActiveSelf());
    EXPECT_FALSE(tab2->ActiveSelf());
    // The template has a third tab that the definition does not use. Its content and its button
    // must both be hidden, or an empty tab could be chosen.
    EXPECT_FALSE(dialog->Tabs()->Find("tab3Content")->ActiveSelf());
    EXPECT_FALSE(dialog->TabButtons()->Find("btnTab3")->ActiveSelf());
    EXPECT_EQ(dialog->GetText(0)->GetText(), "body");
    EXPECT_EQ(dialog->GetText(1), nullptr);
    EXPECT_EQ(dialog->GetTabText(2, 0)->GetText(), "two-a");
    EXPECT_EQ(dialog->GetTabText(2, 1)->GetText(), "two-b");
    EXPECT_EQ(dialog->GetTabText(1, 0)->GetText(), "one");
    auto label = [](engine::GameObject* b) { return b->Find("Text")->GetComponent<engine::Text>(); };
    EXPECT_EQ(label(btn2)->GetText(), "二");
    EXPECT_EQ(label(btn2)->FontSize(), 34);
    // The button of the selected tab cannot be pressed, so the current tab is not selected a
    // second time. Its label has the highlight colour, the other label the muted one.
    EXPECT_FALSE(btn1->GetComponent<engine::Button>()->Interactable());
    ExpectColor(label(btn1)->GetColor(), Hex("#e8537a"));
    ExpectColor(label(btn2)->GetColor(), Hex("#8a8a8a"));

    // The press has to swap everything at once: the visible content, which button can be pressed,
    // and both label colours. Each is checked for both tabs, so a half-done switch fails.
    btn2->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(sounds.back(), "Sounds/se_ui_button1");
    EXPECT_FALSE(tab1->ActiveSelf());
    EXPECT_TRUE(tab2->ActiveSelf());
    EXPECT_TRUE(btn1->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(btn2->GetComponent<engine::Button>()->Interactable());
    ExpectColor(label(btn1)->GetColor(), Hex("#8a8a8a"));
    ExpectColor(label(btn2)->GetColor(), Hex("#e8537a"));

    // Selecting from code takes the same numbers from 1 as GetTabText and goes back to the first
    // tab without a press.
    dialog->ShowTabView(1);
    EXPECT_TRUE(tab1->ActiveSelf());
    EXPECT_EQ(dialog->SelectedTab(), 1);
}

// The start values are read before the test steps time, so they must be in place when Open
// returns. After 0.2 s the body has risen from -300 to 0 and the overlay has its final grey.
TEST_F(DialogBuilderTest, OpeningAnimationMovesTheBodyUpAndFadesTheOverlayIn) {
    CustomDialogManager* dialog = Open(Dialog::Name::DateChange);
    ASSERT_NE(dialog, nullptr);
    ExpectColor(dialog->ImgBg()->GetColor(), {1, 1, 1, 0}); // alone: from clear white
    EXPECT_FLOAT_EQ(dialog->TransDialog()->GetTransform().LocalPosition().y, -300.0f);
    Step(0.2f);
    // About 0.247, used for all four channels: the overlay's final alpha is the same number as its
    // grey level.
    const float grey = 63.0f / 255.0f;
    ExpectColor(dialog->ImgBg()->GetColor(), {grey, grey, grey, grey});
    EXPECT_FLOAT_EQ(dialog->TransDialog()->GetTransform().LocalPosition().y, 0.0f);
}

// When one dialog leads to another, the background must not brighten in between. The first keeps
// its overlay while closing, and the second starts from grey and not from clear.
TEST_F(DialogBuilderTest, AFollowingDialogKeepsTheOverlayDark) {
    CustomDialogManager* first = Open(Dialog::Name::DateChange);
    ASSERT_NE(first, nullptr);
    Step(0.2f);
    const float grey = 63.0f / 255.0f;
    // Stays null until the finish action has run, so the assertion after the steps also shows that
    // the follow-up was called.
    CustomDialogManager* second = nullptr;
    // The true announces a following dialog, which stops the overlay from fading out while the
    // body leaves.
    first->HideDialog([&] { second = Open(Dialog::Name::ShopAttention); }, true);
    Step(0.1f);
    ExpectColor(first->ImgBg()->GetColor(), {grey, grey, grey, grey});
    // Together 0.22 s since the close began, enough for it to end and for the second dialog to
    // open.
    Step(0.12f);
    ASSERT_NE(second, nullptr);
    // Opened while the first was still on the canvas: it starts from the template's grey.
    EXPECT_GT(second->ImgBg()->GetColor().a, 0.2f);
    Step(0.2f);
    // Only the second dialog is left: the first has been destroyed and did not stay underneath.
    EXPECT_EQ(canvas->ChildCount(), 1u);
    ExpectColor(second->ImgBg()->GetColor(), {grey, grey, grey, grey});
}

TEST_F(DialogBuilderTest, DebugLabelAndPagingOnlyInDebugBuilds) {
    // Gives paging a target. Going back from ShopIndication leads to this dialog, which needs a
    // definition before it can be opened.
    WriteInfos("Dialogs_Rozk", R"({"NeedDownloadConfirm": {"BasePrefab": "DialogBase"}})");
    CustomDialogManager* plain = Open(Dialog::Name::ShopIndication);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->GetGameObject()->Find("TxtDebugDialogID")->ActiveSelf());
    EXPECT_FALSE(plain->GetGameObject()->Find("BtnDebugNextDialog")->ActiveSelf());
    EXPECT_FALSE(plain->GetGameObject()->Find("BtnDebugPrevDialog")->ActiveSelf());

    struct Gate : IDebugGate {
        bool IsDebugBuild() override { return true; }
    };
    // The gate is registered after the plain dialog was built and before the next one, so the same
    // definition is seen in both modes.
    GameServices::Register<IDebugGate>(std::make_shared<Gate>());
    CustomDialogManager* debug = Open(Dialog::Name::ShopIndication);
    ASSERT_NE(debug, nullptr);
    engine::GameObject* label = debug->GetGameObject()->Find("TxtDebugDialogID");
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "No. 24:ShopIndication");
    EXPECT_FALSE(debug->GetGameObject()->Find("BtnDebugNextDialog")->ActiveSelf()); // 25 is reserved
    engine::GameObject* prev = debug->GetGameObject()->Find("BtnDebugPrevDialog");
    ASSERT_TRUE(prev->ActiveSelf());
    // Paging closes the current dialog and opens its neighbour. The handle shows the first half,
    // the search below the second.
    engine::Handle<engine::GameObject> closing(debug->GetGameObject());
    prev->GetComponent<BaseButton>()->Tap();
    Step(0.3f);
    EXPECT_FALSE(closing);
    // The plain dialog is still open too, so the list holds more than the new one. The loop looks
    // for the name and does not rely on the order of the results.
    auto open = engine::GameObject::FindObjectsOfType<CustomDialogManager>();
    bool found = false;
    for (auto* d : open) {
        found = found || d->DialogName() == Dialog::Name::NeedDownloadConfirm;
    }
    EXPECT_TRUE(found);
}

// The number belongs to the text and not to its place among the children. After the move the group
// is child 0 and "zero" lies one level deeper, so counting direct children would no longer find
// it.
TEST_F(DialogBuilderTest, TextsKeepTheirNumbersWhenMovedIntoAGroup) {
    WriteInfos("Dialogs_Rozk", R"({"TestDayone": {"BasePrefab": "DialogBase",
        "Texts": [{"Name": "zero"}, {"Name": "one"}, {"Name": "two"}]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::TestDayone);
    ASSERT_NE(dialog, nullptr);
    // An opener puts a group first and moves the first text into it.
    engine::GameObject* group =
        engine::RectTransform::CreateObject("TextGroup(Clone)", dialog->Texts())->GetGameObject();
    group->SetAsFirstSibling();
    dialog->GetText(0)->GetGameObject()->SetParent(group, false);
    EXPECT_EQ(dialog->GetText(0)->GetText(), "zero");
    EXPECT_EQ(dialog->GetText(1)->GetText(), "one");
    EXPECT_EQ(dialog->GetText(2)->GetText(), "two");
    // A number past the last text gives null, and the added group does not count as a text.
    EXPECT_EQ(dialog->GetText(3), nullptr);
}

// The added picture has an Image component and stands first, so counting components would return
// it for 0 and shift the others by one. The PosX values 1 and 2 identify the two defined images.
TEST_F(DialogBuilderTest, ImagesKeepTheirNumbersWhenAnOpenerAddsAPicture) {
    WriteInfos("Dialogs_Rozk", R"({"TestDayone": {"BasePrefab": "DialogBase", "Images": [
        {"FileName": "", "Scale": 1, "PosX": 1}, {"FileName": "", "Scale": 1, "PosX": 2}]}})");
    CustomDialogManager* dialog = Open(Dialog::Name::TestDayone);
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* added =
        engine::RectTransform::CreateObject("Picture", dialog->Images())->GetGameObject();
    added->AddComponent<engine::Image>();
    added->SetAsFirstSibling();
    EXPECT_EQ(dialog->GetImage(0)->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(dialog->GetImage(1)->GetTransform().LocalPosition().x, 2.0f);
}

} // namespace
} // namespace game::test
