/*
 * Exercises SendMessage: components register handlers by name in Awake, with or without an
 * argument, and a send runs the matching ones on the object and returns whether a handler was
 * found. The tests pin down which components a send passes over (disabled, being destroyed,
 * already freed) and what happens when a handler throws.
 */
#include "CoreTestSupport.h"

#include <any>

using namespace engine;
using namespace coretest;

namespace {

class MessageTest : public EngineTest {};

struct Listener : Component {
    std::vector<int> got;
    int bare = 0;
    void Awake() override {
        // any_cast<int> throws std::bad_any_cast unless the argument holds exactly an int;
        // ThrowingHandlerIsContained relies on that.
        RegisterMessage("OnValue", [this](const std::any& arg) { got.push_back(std::any_cast<int>(arg)); });
        RegisterMessage("OnPing", [this] { ++bare; });
    }
};

} // namespace

TEST_F(MessageTest, SendsToEveryEnabledComponentWithTheHandler) {
    GameObject* o = GameObject::Create("Observer");
    auto* first = o->AddComponent<Listener>();
    auto* second = o->AddComponent<Listener>();
    auto* off = o->AddComponent<Listener>();
    off->SetEnabled(false);
    o->AddComponent<Recorder>(); // has no handlers

    EXPECT_TRUE(o->SendMessage("OnValue", 7));
    EXPECT_TRUE(o->SendMessage("OnPing"));
    EXPECT_FALSE(o->SendMessage("OnMissing"));
    EXPECT_EQ(first->got, (std::vector<int>{7}));
    EXPECT_EQ(second->got, (std::vector<int>{7}));
    EXPECT_TRUE(off->got.empty());
    EXPECT_EQ(first->bare, 1);

    Destroy(first);
    o->SendMessage("OnValue", 8);
    EXPECT_EQ(first->got.size(), 1u) << "a component being destroyed is no longer live";
    EXPECT_EQ(second->got.size(), 2u);
}

TEST_F(MessageTest, ThrowingHandlerIsContained) {
    GameObject* o = GameObject::Create("O");
    auto* l = o->AddComponent<Listener>();
    Log::SetCapture(true);
    Log::ClearCapture();
    // The true result means a handler was found, not that it finished: the cast throws before
    // push_back, so got stays empty.
    EXPECT_TRUE(o->SendMessage("OnValue", std::string("not an int")));
    EXPECT_TRUE(l->got.empty());
    EXPECT_NE(Log::Captured().find("SendMessage of Listener on 'O' threw"), std::string::npos);
    Log::SetCapture(false);
}

TEST_F(MessageTest, HandlerThatDestroysItsObjectAtOnceIsSafe) {
    struct Killer : Component {
        void Awake() override {
            RegisterMessage("OnBye", [this] { DestroyImmediate(GetGameObject()); });
        }
    };
    GameObject* o = GameObject::Create("O");
    o->AddComponent<Killer>();
    auto* after = o->AddComponent<Listener>();
    // The raw pointer dangles once OnBye has run, so the check goes through a handle.
    Handle<Listener> h(after);
    EXPECT_TRUE(o->SendMessage("OnBye"));
    EXPECT_FALSE(h) << "the rest of the loop skips the freed components";
}
