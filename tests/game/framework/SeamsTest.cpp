/*
 * Checks that listeners, answers and service providers live only as long as the owner they are
 * bound to. Each test creates plain components as owners, destroys their objects at a chosen
 * moment and looks at what still responds. Refused subscriptions and exceptions in listeners leave
 * their trace in the captured log. Events and questions made inside a test are local, while
 * GameEvents, Questions and GameServices are shared by the program, so TearDown resets the
 * services.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IStory.h"
#include "game/framework/seams/Questions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game::test {
namespace {

class SeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
    }
    void TearDown() override {
        GameServices::Reset();
        engine::Engine::Reset();
        engine::Log::SetCapture(false);
    }
    // A bare component is enough as an owner; destroying its game object ends its lifetime.
    static engine::Component* Owner(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Component>();
    }
};

TEST_F(SeamsTest, ASubscriptionEndsWithItsOwner) {
    GameEvent<int> delivered("delivered");
    std::vector<int> seen;
    engine::Component* owner = Owner("chat");
    delivered.Subscribe(*owner, [&](int chara) { seen.push_back(chara); });
    delivered.Raise(3);
    engine::DestroyImmediate(owner->GetGameObject());
    delivered.Raise(4);
    EXPECT_EQ(seen, std::vector<int>{3});
    // The dead listener is removed from the event and not merely skipped.
    EXPECT_EQ(delivered.Count(), 0u);
}

TEST_F(SeamsTest, ASubscriptionWithoutAnOwnerIsRefused) {
    GameEvent<> event("event");
    int calls = 0;
    // An id of 0 means that nothing was subscribed; an empty token has no owner behind it.
    EXPECT_EQ(event.Subscribe(engine::LifetimeToken{}, [&] { ++calls; }), 0u);
    event.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(engine::Log::Captured().find("event: a listener needs a living owner"), std::string::npos);
}

// A listener may destroy its own owner, drop another listener or throw; the
// raise goes on safely with the others.
TEST_F(SeamsTest, ListenersMayEndOwnersDropOthersOrThrowDuringARaise) {
    GameEvent<> event("event");
    engine::Component* first = Owner("first");
    engine::Component* second = Owner("second");
    engine::Component* third = Owner("third");
    std::vector<std::string> order;
    // Declared ahead of the first listener, which captures it by reference. It gets its real value
    // below, before Raise runs the listener.
    GameEvent<>::Id secondId = 0;
    event.Subscribe(*first, [&] {
        order.push_back("first");
        engine::DestroyImmediate(first->GetGameObject());
        event.Unsubscribe(secondId);
    });
    secondId = event.Subscribe(*second, [&] { order.push_back("second"); });
    event.Subscribe(*third, [&] {
        order.push_back("third");
        throw std::runtime_error("boom");
    });
    event.Subscribe(*third, [&] { order.push_back("fourth"); });
    event.Raise();
    // The first listener drops the second before its turn comes, and the exception from the third
    // does not keep the fourth from running.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "fourth"}));
    EXPECT_NE(engine::Log::Captured().find("threw: boom"), std::string::npos);
    order.clear();
    event.Raise();
    // Throwing does not end a subscription: the third listener is called again, while the first
    // went with its owner.
    EXPECT_EQ(order, (std::vector<std::string>{"third", "fourth"}));
}

TEST_F(SeamsTest, AQuestionIsTrueWhileAnyLivingAnswerSaysYes) {
    Question covered("covered");
    EXPECT_FALSE(covered.Any()) << "no answers";
    bool helpShown = false;
    engine::Component* help = Owner("help");
    engine::Component* ad = Owner("ad");
    covered.Answer(*help, [&] { return helpShown; });
    covered.Answer(*ad, [] { return true; });
    EXPECT_TRUE(covered.Any());
    engine::DestroyImmediate(ad->GetGameObject());
    EXPECT_FALSE(covered.Any());
    helpShown = true;
    EXPECT_TRUE(covered.Any());
    covered.Answer(*help, []() -> bool { throw std::runtime_error("broken"); });
    // With helpShown false again, the earlier answer cannot supply a yes, so the result rests on
    // the throwing one.
    helpShown = false;
    EXPECT_FALSE(covered.Any()) << "a throwing answer counts as no";
}

TEST_F(SeamsTest, ServicesAnswerNeutrallyUntilRegisteredAndAfterTheirOwnerEnds) {
    struct OpenStory : IStory {
        bool IsOpen() override { return true; }
    };
    EXPECT_EQ(GameServices::Find<IStory>(), nullptr);
    // Find reports a missing service as null, but Get still returns an object to call, whose
    // IsOpen is false.
    EXPECT_FALSE(GameServices::Get<IStory>().IsOpen());

    OpenStory story;
    engine::Component* owner = Owner("story");
    // This form takes a reference to a local object and ends with the owner. The shared pointer
    // form below names no owner and is ended by Unregister.
    GameServices::Register<IStory>(story, *owner);
    EXPECT_TRUE(GameServices::Get<IStory>().IsOpen());
    engine::DestroyImmediate(owner->GetGameObject());
    EXPECT_FALSE(GameServices::Get<IStory>().IsOpen()) << "a provider bound to an owner goes with it";

    GameServices::Register<IStory>(std::make_shared<OpenStory>());
    EXPECT_TRUE(GameServices::Get<IStory>().IsOpen());
    GameServices::Unregister<IStory>();
    EXPECT_FALSE(GameServices::Get<IStory>().IsOpen());
}

TEST_F(SeamsTest, ResetEndsProgramLongSubscriptionsAndAnswers) {
    int titleBacks = 0;
    GameEvents::TitleBack().Subscribe(GameServices::ProgramToken(), [&] { ++titleBacks; });
    Questions::ScreenCovered().Answer(GameServices::ProgramToken(), [] { return true; });
    GameEvents::TitleBack().Raise();
    EXPECT_TRUE(Questions::ScreenCovered().Any());
    GameServices::Reset();
    GameEvents::TitleBack().Raise();
    // The raise after Reset adds nothing, so the count stays at 1 from the raise before it.
    EXPECT_EQ(titleBacks, 1);
    EXPECT_FALSE(Questions::ScreenCovered().Any());
}

} // namespace
} // namespace game::test
