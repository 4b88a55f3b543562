/*
 * Drives a button, a toggle, a drag target and the back key through the static EventSystem calls
 * and checks how they react. The fixture puts one button on a canvas and counts its clicks; a test
 * sends pointer events in screen coordinates, then compares the count, the state or the tint.
 * Events take effect inside the call, so results are read straight after it, and only the back key
 * test steps a frame.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;

namespace {

class WidgetInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        image = MakeImage("Btn", canvas->GetGameObject(), 100, 100, 200, 100);
        button = image->GetGameObject()->AddComponent<Button>();
        button->OnClick().AddListener(engine::Owner::None(), [this] { ++clicks; });
    }
    // Turns y-up canvas coordinates into a screen point whose y runs down from the top of the 960
    // pixel screen: At(150, 150) gives (150, 810).
    static ScreenPoint At(float x, float y) { return {x, 960 - y}; }
    void Tap(ScreenPoint p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// A drag target around the button, like a scroll view.
struct Dragger : Component, IDragHandler, IBeginDragHandler, IEndDragHandler {
    int begins = 0, drags = 0, ends = 0;
    float dx = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        dx += d.delta.x;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

} // namespace

TEST_F(WidgetInputTest, TapClicksAndPressShowsPressedTint) {
    Selectable::ColorBlock colors;
    colors.pressed = Color(0.5f, 0.5f, 0.5f, 1);
    button->SetColors(colors);
    EventSystem::PointerDown(At(150, 150));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), Color(0.5f, 0.5f, 0.5f, 1));
    EventSystem::PointerUp(At(150, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), Color::White());

    Tap(At(50, 50)); // outside
    EXPECT_EQ(clicks, 1);
    EventSystem::PointerDown(At(150, 150));
    EventSystem::PointerUp(At(50, 50)); // released elsewhere
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetInputTest, NotInteractableThroughItselfOrAGroup) {
    button->SetInteractable(false);
    Tap(At(150, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
    button->SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button, and blocks it although the button's
    // own flag is true again.
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(At(150, 150));
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap(At(150, 150));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetInputTest, DragPastThresholdGoesToTheDragTargetAndCancelsTheClick) {
    auto* dragger = canvas->GetGameObject()->AddComponent<Dragger>();
    EventSystem::PointerDown(At(150, 150));
    EventSystem::PointerMove(At(155, 150)); // below the threshold
    EXPECT_EQ(dragger->begins, 0);
    EventSystem::PointerMove(At(180, 150));
    EXPECT_EQ(dragger->begins, 1);
    EXPECT_FALSE(button->IsPressed()) << "the button is released when the drag takes over";
    EventSystem::PointerUp(At(190, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dragger->ends, 1);
    // Movement counts from the last point below the threshold, 155: 25 for the move to 180 plus 10
    // for the release at 190, not the 40 from the press point. The release therefore delivers its
    // own last movement as a drag.
    EXPECT_FLOAT_EQ(dragger->dx, 35.0f);
}

TEST_F(WidgetInputTest, ToggleFlipsAndShowsItsCheck) {
    Image* box = MakeImage("Toggle", canvas->GetGameObject(), 300, 300, 50, 50);
    Image* check = MakeImage("Check", box->GetGameObject(), 0, 0, 50, 50);
    // The check covers the whole box, so it must not catch the tap meant for the toggle beneath
    // it.
    check->SetRaycastTarget(false);
    auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
    toggle->SetCheckGraphic(check);
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener(engine::Owner::None(), [&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check->Enabled());
    Tap(At(320, 320));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    // The second false changes the value without telling listeners, which is why changes still
    // holds just the true from the tap.
    toggle->SetIsOn(false, false);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WidgetInputTest, BackKeyIsAnEventAndAFrameFlag) {
    EventSystem::Install();
    int backs = 0;
    EventSystem::BackKey().Add(engine::Owner::None(), [&] { ++backs; });
    EventSystem::PressBack();
    EXPECT_TRUE(EventSystem::BackPressedThisFrame());
    EXPECT_EQ(backs, 1);
    // The flag lasts only for the frame of the key press, so one step clears it.
    Engine::Step(0.016f);
    EXPECT_FALSE(EventSystem::BackPressedThisFrame());
}
