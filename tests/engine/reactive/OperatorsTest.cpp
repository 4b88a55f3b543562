/*
 * Checks the stream operators and the subject they start from. A table feeds integers through one
 * operator chain per row and compares the values that come out, whether the chain completed and
 * whether its subscription ended with it. The separate tests cover what a table of integers cannot
 * express: late subscribers, disposal inside a callback, pairs, unit streams, a stream that
 * outlives its subject, and sharing one upstream subscription.
 */
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Op = std::function<IObservable<int>(IObservable<int>)>;

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct OperatorCase {
    std::string name;
    Op op;
    std::vector<int> input;
    std::vector<int> expected;
    // Also the expected disposed state of the subscription, since completing ends it.
    bool completes;
};

class OperatorTable : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTable, DeliversExpectedValues) {
    const auto& c = GetParam();
    Subject<int> subject;
    std::vector<int> got;
    bool completed = false;
    // The flags and lists are declared before this because a chain may deliver or complete while
    // Subscribe is still running.
    auto subscription = c.op(subject.AsObservable())
                            .Subscribe(
                                Owner::None(), [&](int v) { got.push_back(v); }, [&] { completed = true; });
    // Goes on after completion: Take(2) is also offered the 3 and must ignore it. In the Chain
    // row, Skip drops 9, Where drops both zeros, and Take counts just what reaches it, so 3 and 4
    // pass and 5 comes too late. Distinct compares with the previous value alone, so the last 1
    // passes again after the 2s.
    for (int v : c.input)
        subject.OnNext(v);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(completed, c.completes);
    EXPECT_EQ(subscription.IsDisposed(), c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Reactive, OperatorTable,
    ::testing::Values(
        OperatorCase{"Where",
                     [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); },
                     {1, 2, 3, 4},
                     {2, 4},
                     false},
        OperatorCase{
            "Select", [](auto s) { return s.Select([](int v) { return v * 10; }); }, {1, 2}, {10, 20}, false},
        OperatorCase{"Skip", [](auto s) { return s.Skip(2); }, {1, 2, 3, 4}, {3, 4}, false},
        OperatorCase{"Take", [](auto s) { return s.Take(2); }, {1, 2, 3}, {1, 2}, true},
        OperatorCase{"TakeZero", [](auto s) { return s.Take(0); }, {1}, {}, true},
        OperatorCase{"First", [](auto s) { return s.First(); }, {5, 6}, {5}, true},
        OperatorCase{
            "FirstWhere", [](auto s) { return s.First([](int v) { return v > 5; }); }, {5, 6, 7}, {6}, true},
        OperatorCase{
            "Distinct", [](auto s) { return s.DistinctUntilChanged(); }, {1, 1, 2, 2, 1}, {1, 2, 1}, false},
        OperatorCase{"Chain",
                     [](auto s) { return s.Skip(1).Where([](int v) { return v != 0; }).Take(2); },
                     {9, 0, 3, 0, 4, 5},
                     {3, 4},
                     true}),
    [](const auto& info) { return info.param.name; });

TEST(Subject, CompletionReachesSubscribersAndLaterOnes) {
    Subject<int> subject;
    int completions = 0;
    subject.Subscribe(
        Owner::None(), [](int) {}, [&] { ++completions; });
    subject.OnCompleted();
    subject.OnNext(1);
    // Subscribing to a completed subject runs the completion callback at once and delivers no
    // value, so completions goes from 1 to 2 and the handle comes back already disposed.
    auto late = subject.Subscribe(
        Owner::None(), [](int) { FAIL(); }, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(late.IsDisposed());
}

TEST(Subject, DisposeInsideCallbackStopsOnlyThatSubscriber) {
    Subject<int> subject;
    std::vector<int> a, b;
    // Declared on its own so that the callback can name it. This works because a subject sends
    // nothing during Subscribe, so the handle is assigned before the first value arrives.
    Subscription first;
    first = subject.Subscribe(Owner::None(), [&](int v) {
        a.push_back(v);
        first.Dispose();
    });
    subject.Subscribe(Owner::None(), [&](int v) { b.push_back(v); });
    subject.OnNext(1);
    // The disposed subscriber misses this value, while the other one, which comes after it in the
    // list, must lose neither value.
    subject.OnNext(2);
    EXPECT_EQ(a, (std::vector<int>{1}));
    EXPECT_EQ(b, (std::vector<int>{1, 2}));
}

TEST(Subject, PairwiseGivesPreviousAndCurrent) {
    Subject<int> subject;
    std::vector<std::pair<int, int>> got;
    subject.AsObservable().Pairwise().Subscribe(
        Owner::None(), [&](const Pair<int>& p) { got.emplace_back(p.Previous, p.Current); });
    // The first value has no predecessor and yields nothing, so three values give two pairs.
    for (int v : {1, 2, 3})
        subject.OnNext(v);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
}

TEST(Subject, UnitStreamsTakeCallbacksWithoutArguments) {
    Subject<Unit> subject;
    int calls = 0;
    subject.Subscribe(Owner::None(), [&] { ++calls; });
    // The reverse of the line above: a callback that does take the unit is accepted as well.
    subject.AsObservable().AsUnitObservable().Subscribe(Owner::None(), [&](const Unit&) { ++calls; });
    subject.OnNext(Unit{});
    EXPECT_EQ(calls, 2);
}

TEST(Subject, StreamOutlivesSubject) {
    IObservable<int> stream;
    {
        Subject<int> subject;
        stream = subject.AsObservable();
    }
    // The stream must keep what it needs by itself, since its subject is gone. Subscribing then
    // neither fails nor ends at once.
    auto subscription = stream.Subscribe(Owner::None(), [](int) {});
    EXPECT_FALSE(subscription.IsDisposed());
}

TEST(Subject, ShareConnectsOnceAndDisconnectsWithTheLast) {
    Subject<int> subject;
    int upstreamCalls = 0;
    auto shared = subject.AsObservable()
                      .Select([&](int v) {
                          // Counts runs of the shared upstream, which tells one connection from
                          // one per subscriber.
                          ++upstreamCalls;
                          return v;
                      })
                      .Share();
    int a = 0, b = 0;
    auto first = shared.Subscribe(Owner::None(), [&](int) { ++a; });
    auto second = shared.Subscribe(Owner::None(), [&](int) { ++b; });
    subject.OnNext(1);
    EXPECT_EQ(upstreamCalls, 1);
    EXPECT_EQ(a + b, 2);
    first.Dispose();
    second.Dispose();
    // Losing the last subscriber must release the source too, not just silence the callbacks.
    EXPECT_FALSE(subject.HasObservers());
    // Sharing can start again after it has dropped to zero: the new subscriber reconnects to the
    // source, and a goes from 1 to 2.
    auto third = shared.Subscribe(Owner::None(), [&](int) { ++a; });
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(2);
    EXPECT_EQ(a, 2);
}

} // namespace
} // namespace engine
