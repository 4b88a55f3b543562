/*
 * Checks a value holder that hands its current value to a new subscriber and then reports changes.
 * The tests record what arrives, in order, while the value is set from outside or from within a
 * callback.
 */
#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ReactiveProperty, DeliversCurrentValueOnSubscribeThenOnlyChanges) {
    ReactiveProperty<int> property(3);
    std::vector<int> got;
    property.Subscribe(Owner::None(), [&](int v) { got.push_back(v); });
    property.SetValue(3);
    property.SetValue(4);
    // Equal to the value already held, so nothing is sent. The recorded list is the initial 3,
    // then 4, then the return to 3.
    property.SetValue(4);
    property.SetValue(3);
    EXPECT_EQ(got, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(property.Value(), 3);
}

TEST(ReactiveProperty, ForceNotifyRepeatsTheSameValue) {
    ReactiveProperty<std::string> property("home");
    std::vector<std::string> got;
    property.Subscribe(Owner::None(), [&](const std::string& v) { got.push_back(v); });
    property.SetValueAndForceNotify("home");
    EXPECT_EQ(got, (std::vector<std::string>{"home", "home"}));
}

TEST(ReactiveProperty, SkipOneIgnoresTheCurrentValue) {
    ReactiveProperty<int> property(1);
    std::vector<int> got;
    // The value skipped is the one delivered during Subscribe, which leaves later changes alone.
    property.AsObservable().Skip(1).Subscribe(Owner::None(), [&](int v) { got.push_back(v); });
    property.SetValue(2);
    EXPECT_EQ(got, (std::vector<int>{2}));
}

TEST(ReactiveProperty, FirstTakesTheCurrentValueAndDetaches) {
    ReactiveProperty<int> property(7);
    int got = 0;
    // First is satisfied while Subscribe is still running, so the handle must come back already
    // disposed and the property left without observers.
    auto subscription = property.AsObservable().First().Subscribe(Owner::None(), [&](int v) { got = v; });
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(subscription.IsDisposed());
    EXPECT_FALSE(property.HasObservers());
}

TEST(ReactiveProperty, SubscriberMaySetThePropertyAgain) {
    ReactiveProperty<int> property(0);
    std::vector<int> got;
    property.Subscribe(Owner::None(), [&](int v) {
        got.push_back(v);
        // A nested SetValue runs inside the delivery of 1. Its 2 must arrive after the 1, and the
        // outer call must not put the older value back when it resumes. The condition also ends
        // the recursion.
        if (v == 1)
            property.SetValue(2);
    });
    property.SetValue(1);
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReactiveProperty, ValueSetDuringTheFirstDeliveryIsNotMissed) {
    ReactiveProperty<int> property(0);
    std::vector<int> got;
    property.Subscribe(Owner::None(), [&](int v) {
        got.push_back(v);
        // Here the change comes before Subscribe has returned, so the observer must already be
        // able to receive it.
        if (v == 0)
            property.SetValue(5);
    });
    EXPECT_EQ(got, (std::vector<int>{0, 5}));
}

} // namespace
} // namespace engine
