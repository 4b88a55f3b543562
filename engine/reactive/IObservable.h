#pragma once

#include "engine/reactive/Pair.h"
#include "engine/reactive/ReactiveScheduler.h"
#include "engine/reactive/Sink.h"
#include "engine/reactive/SubjectCore.h"
#include "engine/reactive/Subscription.h"
#include "engine/reactive/TimeMode.h"
#include "engine/reactive/Unit.h"
#include "engine/util/Owner.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// A stream of values of T. Subscribing runs the stream's subscribe function
// for that one subscriber; operators return new streams built on this one.
// Everything runs on the main thread.
template <class T> class IObservable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<void(const Sink<T>&)>;

    // A stream that never emits.
    IObservable() = default;
    explicit IObservable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

    // onNext takes the value or nothing. The subscription ends when the owner
    // ends (or on Dispose); nothing is delivered after that, so dropping the
    // returned handle is safe.
    template <class F> Subscription Subscribe(const Owner& owner, F&& onNext) const {
        return Subscribe(owner, std::forward<F>(onNext), [] {});
    }

    template <class F, class C>
    Subscription Subscribe(const Owner& owner, F&& onNext, C&& onCompleted) const {
        auto state = std::make_shared<detail::SubscriptionState>();
        if (!owner.IsNone())
            state->BindOwner(owner.Token());
        Sink<T> sink;
        sink.state = state;
        std::function<void(const T&)> next;
        if constexpr (std::is_invocable_v<F, const T&>) {
            next = std::function<void(const T&)>(std::forward<F>(onNext));
        } else {
            static_assert(std::is_invocable_v<F>, "onNext must take the value or nothing");
            next = [f = std::function<void()>(std::forward<F>(onNext))](const T&) { f(); };
        }
        // A subscriber that throws is logged with its owner and unsubscribed;
        // whoever pushed the value goes on.
        sink.next = [next = std::move(next), owner,
                     weak = std::weak_ptr<detail::SubscriptionState>(state)](const T& value) {
            try {
                next(value);
            } catch (const std::exception& e) {
                detail::ReportSubscriberError(owner, e.what(), weak.lock().get());
            } catch (...) {
                detail::ReportSubscriberError(owner, "an unknown exception", weak.lock().get());
            }
        };
        sink.completed = [state, done = std::function<void()>(std::forward<C>(onCompleted))] {
            if (done)
                done();
            state->Dispose();
        };
        SubscribeSink(sink);
        return Subscription(state);
    }

    // Operator plumbing: attaches a stage that shares the sink's state.
    void SubscribeSink(const Sink<T>& sink) const {
        if (subscribe_ && sink.IsActive())
            subscribe_(sink);
    }

    IObservable<T> Where(std::function<bool(const T&)> predicate) const {
        return Pipe([predicate](const Sink<T>& down) {
            return [down, predicate](const T& value) {
                if (predicate(value))
                    down.OnNext(value);
            };
        });
    }

    template <class F> auto Select(F selector) const {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        auto source = *this;
        return IObservable<U>([source, selector](const Sink<U>& down) {
            source.SubscribeSink(Sink<T>{down.state,
                                         [down, selector](const T& value) { down.OnNext(selector(value)); },
                                         [down] { down.OnCompleted(); }});
        });
    }

    IObservable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    IObservable<T> Skip(int count) const {
        return Pipe([count](const Sink<T>& down) {
            return [down, left = std::make_shared<int>(count)](const T& value) {
                if (*left > 0) {
                    --*left;
                    return;
                }
                down.OnNext(value);
            };
        });
    }

    // The first count values, then completion.
    IObservable<T> Take(int count) const {
        auto source = *this;
        return IObservable<T>([source, count](const Sink<T>& down) {
            if (count <= 0) {
                down.OnCompleted();
                return;
            }
            auto left = std::make_shared<int>(count);
            source.SubscribeSink(Sink<T>{down.state,
                                         [down, left](const T& value) {
                                             if (*left <= 0)
                                                 return;
                                             --*left;
                                             down.OnNext(value);
                                             if (*left == 0)
                                                 down.OnCompleted();
                                         },
                                         [down] { down.OnCompleted(); }});
        });
    }

    IObservable<T> First() const { return Take(1); }
    IObservable<T> First(std::function<bool(const T&)> predicate) const { return Where(predicate).Take(1); }

    IObservable<T> DistinctUntilChanged() const {
        return Pipe([](const Sink<T>& down) {
            return [down, last = std::make_shared<std::optional<T>>()](const T& value) {
                if (*last && **last == value)
                    return;
                *last = value;
                down.OnNext(value);
            };
        });
    }

    // Each value with the one before it (from the second value on).
    IObservable<Pair<T>> Pairwise() const {
        auto source = *this;
        return IObservable<Pair<T>>([source](const Sink<Pair<T>>& down) {
            auto last = std::make_shared<std::optional<T>>();
            source.SubscribeSink(Sink<T>{down.state,
                                         [down, last](const T& value) {
                                             if (*last)
                                                 down.OnNext(Pair<T>{**last, value});
                                             *last = value;
                                         },
                                         [down] { down.OnCompleted(); }});
        });
    }

    // Lets a value through, then drops every value until `seconds` have passed
    // on the scheduler's clock (first in window wins). Unscaled by default, so
    // taps still pass while the time scale is 0.
    IObservable<T> ThrottleFirst(double seconds, TimeMode mode = TimeMode::Unscaled,
                                 ReactiveScheduler& scheduler = ReactiveScheduler::Default()) const {
        ReactiveScheduler* clock = &scheduler;
        return Pipe([seconds, mode, clock](const Sink<T>& down) {
            return [down, seconds, mode, clock,
                    openAt = std::make_shared<std::optional<double>>()](const T& value) {
                const double now = clock->Now(mode);
                if (*openAt && now < **openAt)
                    return;
                *openAt = now + seconds;
                down.OnNext(value);
            };
        });
    }

    // Every `seconds` on the scheduler's clock, the latest value that arrived
    // since the last sample; nothing when none arrived.
    IObservable<T> Sample(double seconds, TimeMode mode = TimeMode::Scaled,
                          ReactiveScheduler& scheduler = ReactiveScheduler::Default()) const {
        auto source = *this;
        ReactiveScheduler* clock = &scheduler;
        return IObservable<T>([source, seconds, mode, clock](const Sink<T>& down) {
            auto latest = std::make_shared<std::optional<T>>();
            source.SubscribeSink(Sink<T>{down.state, [latest](const T& value) { *latest = value; },
                                         [down] { down.OnCompleted(); }});
            clock->Schedule(down.state, seconds, seconds, mode, [down, latest] {
                if (!*latest)
                    return;
                T value = std::move(**latest);
                latest->reset();
                down.OnNext(value);
            });
        });
    }

    // One subscription to this stream serves every subscriber while at least
    // one exists; it starts with the first and ends with the last.
    IObservable<T> Share() const {
        struct Shared {
            std::shared_ptr<detail::SubjectCore<T>> subject;
            std::shared_ptr<detail::SubscriptionState> connection;
            int subscribers = 0;
        };
        auto source = *this;
        auto shared = std::make_shared<Shared>();
        return IObservable<T>([source, shared](const Sink<T>& down) {
            if (!shared->subject || shared->subject->IsCompleted())
                shared->subject = std::make_shared<detail::SubjectCore<T>>();
            auto subject = shared->subject;
            subject->Add(down);
            if (!down.IsActive())
                return;
            ++shared->subscribers;
            std::weak_ptr<Shared> weak = shared;
            down.state->AddDisposeAction([weak] {
                auto self = weak.lock();
                if (!self || --self->subscribers > 0 || !self->connection)
                    return;
                auto connection = std::move(self->connection);
                self->connection.reset();
                connection->Dispose();
            });
            if (shared->connection)
                return;
            shared->connection = std::make_shared<detail::SubscriptionState>();
            source.SubscribeSink(Sink<T>{shared->connection,
                                         [subject](const T& value) { subject->OnNext(value); },
                                         [subject] { subject->OnCompleted(); }});
        });
    }

private:
    // A stage that keeps the value type: makeNext builds the stage's onNext
    // for one downstream sink; completion passes through.
    template <class MakeNext> IObservable<T> Pipe(MakeNext makeNext) const {
        auto source = *this;
        return IObservable<T>([source, makeNext](const Sink<T>& down) {
            source.SubscribeSink(Sink<T>{down.state, makeNext(down), [down] { down.OnCompleted(); }});
        });
    }

    SubscribeFunction subscribe_;
};

} // namespace engine
