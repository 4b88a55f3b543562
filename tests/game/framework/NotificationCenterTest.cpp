/*
 * Tests how a named notification travels from a post to the message handlers of the registered
 * components. A test creates Listener components, gives them handlers with Listen, registers them
 * with AddObserver and then posts; a handler without a registration, or a registration without a
 * handler, yields no delivery. Handlers append to one shared list of strings, so a single
 * comparison shows who was called and in what order. The fixture clears that list and resets the
 * engine around each test, since the center and the objects live in engine-wide state.
 */
#include "game/framework/NotificationCenter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using Notification = NotificationCenter::Notification;

// The list outlives a test, so SetUp has to clear it; leftovers would break the exact comparisons
// of the next one.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// An observer component that records each delivery as "label:name".
class Listener : public engine::Component {
public:
    void Listen(const std::string& label, const std::string& name,
                std::function<void(const Notification&)> extra = {}) {
        // The handler holds its own copies of label and extra, because it runs long after Listen
        // has returned.
        RegisterMessage(name, [label, extra](const std::any& arg) {
            // Casting to a reference avoids a copy and throws std::bad_any_cast if the message
            // carries another type.
            const Notification& n = std::any_cast<const Notification&>(arg);
            Calls().push_back(label + ":" + n.name);
            // An empty std::function tests false and would throw if called. The delivery is
            // recorded before extra runs, so whatever extra records or posts comes after it in the
            // list.
            if (extra) {
                extra(n);
            }
        });
    }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Calls().clear();
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        engine::Engine::Reset();
    }
    static Listener* MakeListener(const std::string& objectName) {
        return engine::GameObject::Create(objectName)->AddComponent<Listener>();
    }
    // Looks the center up again at each use, so no check depends on a pointer taken before a reset
    // or a scene load.
    static NotificationCenter& Center() { return *NotificationCenter::DefaultCenter(); }
};

TEST_F(NotificationCenterTest, RegistrationOrderAndNoDoubleDelivery) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    a->Listen("a", "Ping");
    b->Listen("b", "Ping");
    // b registers before a although a was created first, so the expected order b, a can come from
    // registration alone. The repeated registration of b neither adds a delivery nor moves it to
    // the end.
    Center().AddObserver(b, "Ping");
    Center().AddObserver(a, "Ping");
    Center().AddObserver(b, "Ping");
    Center().PostNotification(nullptr, "Ping");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:Ping", "a:Ping"}));
    EXPECT_EQ(engine::GameObject::FindByName(NotificationCenter::kObjectName), Center().GetGameObject());
}

TEST_F(NotificationCenterTest, EveryComponentOfTheObjectWithAHandler) {
    engine::GameObject* object = engine::GameObject::Create("dialog");
    Listener* first = object->AddComponent<Listener>();
    Listener* second = object->AddComponent<Listener>();
    object->AddComponent<Listener>(); // no handler: skipped silently
    first->Listen("first", "ZundConnectingFinished", [](const Notification& n) {
        Calls().push_back("type=" + std::to_string(std::any_cast<int>(n.data->at("requestType"))));
    });
    // second is never registered itself; it is reached because first, on the same object, is.
    second->Listen("second", "ZundConnectingFinished");
    Listener* silent = MakeListener("silent");
    Center().AddObserver(first, "ZundConnectingFinished");
    Center().AddObserver(silent, "ZundConnectingFinished");
    // The handler reads the value with any_cast<int>, so the payload must hold exactly an int. The
    // 3 becomes "type=3", recorded between the two deliveries.
    Center().PostNotification(first, "ZundConnectingFinished", NotificationCenter::Data{{"requestType", 3}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first:ZundConnectingFinished", "type=3",
                                                 "second:ZundConnectingFinished"}));
}

TEST_F(NotificationCenterTest, DeadObserversAreSkippedAndPruned) {
    Listener* gone = MakeListener("gone");
    Listener* stays = MakeListener("stays");
    gone->Listen("gone", "Ping");
    stays->Listen("stays", "Ping");
    Center().AddObserver(gone, "Ping");
    Center().AddObserver(stays, "Ping");
    // Destroying an observer does not unregister it: the count stays 2 until the next post, which
    // skips the dead entry and drops it, leaving 1.
    engine::DestroyImmediate(gone->GetGameObject());
    EXPECT_EQ(Center().ObserverCount("Ping"), 2u);
    Center().PostNotification(nullptr, "Ping");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"stays:Ping"}));
    EXPECT_EQ(Center().ObserverCount("Ping"), 1u);
}

TEST_F(NotificationCenterTest, SceneLoadDropsRegistrations) {
    engine::SceneManager::Register("NotifySceneA", [] {});
    Listener* persistent = MakeListener("persistent");
    // The object survives the load, so the missing delivery below shows a dropped registration and
    // not a dead observer.
    engine::SceneManager::DontDestroyOnLoad(persistent->GetGameObject());
    persistent->Listen("persistent", "Ping");
    Center().AddObserver(persistent, "Ping");
    NotificationCenter* before = &Center();
    ASSERT_TRUE(engine::SceneManager::LoadScene("NotifySceneA"));
    Center().PostNotification(nullptr, "Ping");
    EXPECT_TRUE(Calls().empty());
    EXPECT_NE(engine::Log::Captured().find("Notify list not found in PostNotification: Ping"),
              std::string::npos);
    Listener* later = MakeListener("later");
    later->Listen("later", "Ping");
    Center().AddObserver(later, "Ping");
    // A surviving component can register again. It now comes after later, whatever its place was
    // before the load.
    Center().AddObserver(persistent, "Ping");
    Center().PostNotification(nullptr, "Ping");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"later:Ping", "persistent:Ping"}));
    (void)before;
}

TEST_F(NotificationCenterTest, HandlersMayPostAddAndRemoveDuringDelivery) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* c = MakeListener("c");
    Listener* d = MakeListener("d");
    // The nested post runs to its end before the outer round goes on, so c:Inner is recorded
    // before c:Outer. The captured locals stay valid because both posts happen inside this test.
    a->Listen("a", "Outer", [&](const Notification&) {
        Center().PostNotification(nullptr, "Inner");
        Center().RemoveObserver(b, "Outer"); // later in the list: not called this time
        Center().AddObserver(d, "Outer");    // waits for the next post
        Center().RemoveObserver(a, "Outer"); // itself
    });
    b->Listen("b", "Outer");
    c->Listen("c", "Outer");
    c->Listen("c", "Inner");
    d->Listen("d", "Outer");
    Center().AddObserver(a, "Outer");
    Center().AddObserver(b, "Outer");
    Center().AddObserver(c, "Outer");
    Center().AddObserver(c, "Inner");
    Center().PostNotification(nullptr, "Outer");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Outer", "c:Inner", "c:Outer"}));
    Calls().clear();
    Center().PostNotification(nullptr, "Outer");
    // a and b are gone by now, and d, added during the first round, follows c.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Outer", "d:Outer"}));
}

TEST_F(NotificationCenterTest, EmptyNamesAndHandlersWithoutArgument) {
    Listener* a = MakeListener("a");
    int calls = 0;
    // This handler takes no argument and must still be called. It counts in a local variable, as
    // it has no notification to record.
    a->RegisterMessage("OnServerTimeUpdated", [&calls] { ++calls; });
    Center().AddObserver(a, "");
    EXPECT_NE(engine::Log::Captured().find("Null name specified for notification in AddObserver."),
              std::string::npos);
    Center().PostNotification(nullptr, "");
    EXPECT_NE(engine::Log::Captured().find("Null name sent to PostNotification."), std::string::npos);
    // The registration passes a third argument while the post passes nullptr, and the delivery
    // still happens once.
    Center().AddObserver(a, "OnServerTimeUpdated", a);
    Center().PostNotification(nullptr, "OnServerTimeUpdated");
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace game
