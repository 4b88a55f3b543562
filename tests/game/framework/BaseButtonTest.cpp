/*
 * Taps a BaseButton built on an engine button and counts how often its callbacks run and which
 * sounds are asked for. Time between taps is made by stepping the engine by a chosen number of
 * milliseconds. The recorded sounds are shared by a whole test, so loops clear them before each
 * row.
 */
#include "ScreenTestSupport.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class BaseButtonTest : public ScreenTest {
protected:
    // The engine's Button goes onto the object before BaseButton, which wraps it and later hands
    // it out through GetButton.
    BaseButton* MakeButton(ButtonType type) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = engine::RectTransform::CreateObject("Button", canvas)->GetGameObject();
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<BaseButton>();
        button->SetType(type);
        return button;
    }
    // Taps with these gaps in milliseconds between them; returns the runs.
    int TapWithGaps(BaseButton* button, const std::vector<int>& gapsMs) {
        // The callback refers to this local, so a button must not be tapped again once TapWithGaps
        // has returned.
        int runs = 0;
        button->OnClick([&runs] { ++runs; }, 100);
        Step();
        button->Tap();
        for (int gap : gapsMs) {
            engine::Engine::Step(static_cast<float>(gap) / 1000.0f);
            button->Tap();
        }
        return runs;
    }
};

TEST_F(BaseButtonTest, ThrottleDropsTapsWithinTheSpan) {
    struct Row {
        std::vector<int> gaps;
        int runs;
    };
    // The span of 100 ms counts from the last tap that ran, not from a dropped one: with gaps 60
    // and 60 the taps come at 0, 60 and 120, and the third runs. Four gaps of 20 reach only 80, so
    // one run remains.
    for (const Row& row : {Row{{60}, 1}, Row{{150}, 2}, Row{{60, 60}, 2}, Row{{20, 20, 20, 20}, 1}}) {
        sounds.clear();
        EXPECT_EQ(TapWithGaps(MakeButton(ButtonType::Normal), row.gaps), row.runs) << row.gaps.size();
        // A dropped tap is silent as well, so sounds and runs must agree.
        EXPECT_EQ(static_cast<int>(sounds.size()), row.runs);
    }
}

TEST_F(BaseButtonTest, SoundByType) {
    struct Row {
        ButtonType type;
        std::vector<std::string> sounds;
    };
    for (const Row& row :
         {Row{ButtonType::Normal, {"Sounds/button00"}}, Row{ButtonType::Close, {"Sounds/cancell"}},
          Row{ButtonType::Cancel, {"Sounds/cancell"}}, Row{ButtonType::None, {}}}) {
        sounds.clear();
        EXPECT_EQ(TapWithGaps(MakeButton(row.type), {}), 1) << EnumToName(row.type);
        EXPECT_EQ(sounds, row.sounds) << EnumToName(row.type);
    }
}

TEST_F(BaseButtonTest, DisabledAnswersNgAndRunsNothing) {
    BaseButton* button = MakeButton(ButtonType::Normal);
    button->SetEnable(false);
    EXPECT_EQ(TapWithGaps(button, {}), 0);
    // The refused tap is still answered with a sound, other than the one for its type.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Sounds/ng"}));
}

TEST_F(BaseButtonTest, EverySubscriptionRunsAndEndsWithTheButton) {
    BaseButton* button = MakeButton(ButtonType::None);
    int a = 0, b = 0;
    button->OnClick([&] { ++a; }, 100);
    button->OnClick([&] { ++b; }, 100);
    Step();
    button->Tap();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Fetched before the destruction, because the BaseButton may not be used afterwards; only that
    // component is destroyed, and the engine button stays on its object.
    engine::Button* raw = button->GetButton();
    engine::Destroy(button);
    // The step lets the destruction take effect before the press; after it the old subscription
    // must not run.
    Step();
    raw->Press();
    EXPECT_EQ(a, 1);
}

} // namespace
} // namespace game::test
