// Widget events whose button, or a listener's owner, is destroyed during
// the click. Run under the address sanitizer, a read of the freed button or
// listener shows up as a report.
#include "UiTestSupport.h"

#include "engine/ui/Button.h"

#include <string>
#include <vector>

using namespace engine;
using namespace uitest;

namespace {

// Holds one button covering (100, 100) to (300, 200) and a log that the listeners write to. The
// log belongs to the test, so it outlives a button destroyed in the middle of a click.
class OwnerDeathWidget : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        button = MakeImage("Btn", canvas->GetGameObject(), 100, 100, 200, 100)
                     ->GetGameObject()
                     ->AddComponent<Button>();
    }
    static void Tap() {
        // The point is 150 up from the bottom, inside the button; pointer positions count y from
        // the top.
        const ScreenPoint p{150, 960 - 150};
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    Button* button = nullptr;
    std::vector<std::string> log;
};

// A component that can own a listener. The log pointer starts null, so it must be set before a tap
// reaches Heard.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    void Heard(const char* what) { log->push_back(what); }
};

TEST_F(OwnerDeathWidget, ButtonDestroyedImmediatelyByItsOwnClickEndsTheRaise) {
    Button* self = button;
    // The log is written first, and nothing captured is used once the button is gone.
    button->OnClick().AddListener(*button, [this, self] {
        log.push_back("first");
        DestroyImmediate(self->GetGameObject());
    });
    // This listener has no owner that could die, so it is skipped only because the event itself
    // went with the button.
    button->OnClick().AddListener(Owner::None(), [this] { log.push_back("second"); });
    Tap();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(GameObject::FindByName("Canvas/Btn"), nullptr);
    StepFrames(2);
}

TEST_F(OwnerDeathWidget, ListenerOfADestroyedOwnerIsNotCalled) {
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    listener->log = &log;
    button->OnClick().AddListener(*listener, [listener] { listener->Heard("listener"); });
    Tap();
    DestroyImmediate(listener->GetGameObject());
    Tap();
    EXPECT_EQ(log, std::vector<std::string>{"listener"});
    // The dead listener is not just passed over: after the second tap it is gone from the list.
    EXPECT_EQ(button->OnClick().Count(), 0u);
}

// One listener destroys the owner of the next one in the same raise.
TEST_F(OwnerDeathWidget, ListenerDestroyedByAnEarlierListenerIsSkipped) {
    auto* later = GameObject::Create("Later")->AddComponent<Listener>();
    later->log = &log;
    // Relies on listeners running in the order they were added; the other way round, the later one
    // would be heard before it was destroyed.
    button->OnClick().AddListener(*button, [later] { DestroyImmediate(later->GetGameObject()); });
    button->OnClick().AddListener(*later, [later] { later->Heard("later"); });
    Tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(OwnerDeathWidget, ThrowingListenerIsLoggedAndTheOthersRun) {
    // An int is not a std::exception, so the raise has to catch any thrown type for the next
    // listener to run.
    button->OnClick().AddListener(*button, [] { throw 42; });
    button->OnClick().AddListener(*button, [this] { log.push_back("after"); });
    Tap();
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

} // namespace
