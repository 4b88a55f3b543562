/*
 * Drives scroll lists and text fields through the event system, as a finger or keyboard would, and
 * checks the resulting positions and text. The scroll tests share a 300-high viewport over
 * 900-high content, so the content's anchored y runs from 0 at the top to 600 at the bottom, and
 * the normalized position from 1 down to 0. The input field tests record the change and
 * end-of-edit events in lists, so that their number and order can be compared.
 */
#include "UiTestSupport.h"

#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// The ScrollRect sits on the viewport itself and scrolls vertically only. Its movement type and
// inertia keep their defaults unless a test sets them.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        viewport = MakeImage("Viewport", canvas->GetGameObject(), 100, 100, 200, 300)->GetRectTransform();
        viewport->GetGameObject()->AddComponent<RectMask2D>();
        content = RectTransform::CreateObject("Content", viewport->GetGameObject());
        // The content is as wide as the viewport and hangs from its top edge by a pivot at its own
        // top, which makes anchored y the distance scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 900});
        scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    // Presses in the middle of the viewport, moves dy in equal steps and releases at the last
    // point. A positive dy goes down the screen. No frame is stepped, so the content moves through
    // the events alone.
    void Drag(float dy, int steps = 5) {
        ScreenPoint p{200, 960 - 250};
        EventSystem::PointerDown(p);
        for (int i = 1; i <= steps; ++i) {
            EventSystem::PointerMove({p.x, p.y + dy * i / steps});
        }
        EventSystem::PointerUp({p.x, p.y + dy});
    }
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

} // namespace

TEST_F(ScrollTest, ClampedStopsAtTheEdges) {
    scroll->SetMovement(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    Drag(+200); // finger down the screen pulls the content down: past the top
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    // The five steps are 80 each; the first one only starts the drag, so 320 of the 400 reach the
    // content.
    Drag(-400); // up: scrolls towards the bottom, from where the drag began (the first step)
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 320.0f);
    // Again the first step of 200 is lost. The other 800 would take the content from 320 to 1120,
    // and the clamp stops it at 600.
    Drag(-1000);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f) << "900 content - 300 view";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, ElasticOverscrollSpringsBack) {
    // Nothing sets the movement type, so this depends on elastic being the default.
    Drag(+200);
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "resists past the edge";
    StepFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollTest, InertiaKeepsMovingAfterReleaseAndNormalizedPositionSets) {
    EventSystem::PointerDown({200, 960 - 250});
    for (int i = 1; i <= 5; ++i) {
        EventSystem::PointerMove({200, 960 - 250 - 20.0f * i});
        // Unlike Drag, this steps a frame after each move, so time passes and the 20 units per
        // 0.016 s give a speed that lasts after the release.
        Engine::Step(0.016f);
    }
    EventSystem::PointerUp({200, 960 - 350});
    const float released = content->AnchoredPosition().y;
    StepFrames(10, 0.016f);
    EXPECT_GT(content->AnchoredPosition().y, released);

    scroll->SetVerticalNormalizedPosition(0.5f);
    // (1 - 0.5) * 600 = 300. It is read before another frame runs, so leftover inertia cannot
    // shift it.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
}

namespace {

// The text component is a child of the box that carries the field. It ignores raycasts, so that a
// tap lands on the box and focuses the field.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* box = MakeImage("Name", canvas->GetGameObject(), 100, 100, 300, 60);
        RectTransform* label = RectTransform::CreateObject("Text", box->GetGameObject());
        text = label->GetGameObject()->AddComponent<Text>();
        text->SetRaycastTarget(false);
        field = box->GetGameObject()->AddComponent<InputField>();
        field->SetTextComponent(text);
        field->OnValueChanged().AddListener(engine::Owner::None(),
                                            [this](const std::string& v) { changes.push_back(v); });
        field->OnEndEdit().AddListener(engine::Owner::None(),
                                       [this](const std::string& v) { ended.push_back(v); });
    }
    void TapField() {
        EventSystem::PointerDown({200, 960 - 130});
        EventSystem::PointerUp({200, 960 - 130});
    }
    Text* text = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

} // namespace

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(4);
    TapField();
    ASSERT_TRUE(field->IsFocused());
    // Two characters but six bytes in UTF-8, so a limit counted in bytes would already cut this.
    EventSystem::TextInput().Raise("小花");
    EventSystem::CompositionInput().Raise("ㄒㄧ");
    EXPECT_EQ(text->GetText(), "小花ㄒㄧ") << "composition shows but is not the value";
    EXPECT_EQ(field->GetText(), "小花");
    // Two of the four places are taken, so only the first two characters of the commit fit.
    EventSystem::TextInput().Raise("小姐你好");
    EXPECT_EQ(field->GetText(), "小花小姐");
    // Removes a whole character, which is three bytes here.
    EventSystem::KeyInput().Raise("backspace");
    EXPECT_EQ(field->GetText(), "小花小");
    EventSystem::KeyInput().Raise("return");
    EXPECT_FALSE(field->IsFocused());
    // Exactly three entries: the composition raised no change event, and neither did ending the
    // edit.
    EXPECT_EQ(changes, (std::vector<std::string>{"小花", "小花小姐", "小花小"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"小花小"}));
    EventSystem::TextInput().Raise("x");
    EXPECT_EQ(field->GetText(), "小花小") << "not focused any more";
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEditAndSetTextIsLimited) {
    TapField();
    // The point is near the top-left of the screen, far from the field. The edit ends once even
    // though nothing was typed.
    EventSystem::PointerDown({10, 10});
    EventSystem::PointerUp({10, 10});
    Engine::Step(0.016f);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 1u);
    field->SetCharacterLimit(2);
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(ScrollTest, ScrollbarFollowsAndDrivesTheList) {
    // The bar is a sibling of the viewport, so it is neither clipped nor scrolled with the
    // content.
    RectTransform* track = RectTransform::CreateObject("Bar", viewport->GetGameObject()->Parent());
    RectTransform* handle = RectTransform::CreateObject("Handle", track->GetGameObject());
    auto* bar = track->GetGameObject()->AddComponent<Scrollbar>();
    bar->SetHandleRect(handle);
    scroll->SetVerticalScrollbar(bar);
    // The link takes effect at once, without a frame. The handle covers the visible third of the
    // track, and at the top its lower anchor is at 1 - 1/3.
    EXPECT_NEAR(bar->Size(), 300.0f / 900.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_NEAR(handle->AnchorMin().y, 1 - 300.0f / 900.0f, 1e-4f);
    // Checks both directions: the bar's value moves the content, then the list's position moves
    // the bar. Neither may undo the other.
    bar->SetValue(0.0f); // to the bottom
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}
