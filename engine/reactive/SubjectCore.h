#pragma once

#include "engine/reactive/Sink.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

// The observer list behind Subject and ReactiveProperty. Emission walks a
// snapshot, so observers may subscribe or dispose from inside a callback.
template <class T> class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    SubjectCore() = default;
    SubjectCore(const SubjectCore&) = delete;
    SubjectCore& operator=(const SubjectCore&) = delete;
    // A source that is gone ends its subscribers' chains (and their timers).
    ~SubjectCore() {
        auto snapshot = std::move(observers_);
        observers_.clear();
        for (const auto& entry : snapshot)
            entry->sink.state->Dispose();
    }

    void Add(const Sink<T>& sink) {
        if (!sink.IsActive())
            return;
        if (completed_) {
            sink.OnCompleted();
            return;
        }
        Sweep();
        auto entry = std::make_shared<Entry>(Entry{++nextId_, sink});
        observers_.push_back(entry);
        std::weak_ptr<SubjectCore> weak = this->shared_from_this();
        sink.state->AddDisposeAction([weak, id = entry->id] {
            if (auto core = weak.lock())
                core->Remove(id);
        });
    }

    void OnNext(const T& value) {
        if (completed_)
            return;
        // Held here: a subscriber may destroy the subject's holder.
        const auto self = this->shared_from_this();
        auto snapshot = observers_;
        for (const auto& entry : snapshot)
            entry->sink.OnNext(value);
    }

    void OnCompleted() {
        if (completed_)
            return;
        completed_ = true;
        const auto self = this->shared_from_this();
        auto snapshot = std::move(observers_);
        observers_.clear();
        for (const auto& entry : snapshot)
            entry->sink.OnCompleted();
    }

    bool IsCompleted() const { return completed_; }
    std::size_t ObserverCount() {
        Sweep();
        return observers_.size();
    }

private:
    struct Entry {
        std::uint64_t id;
        Sink<T> sink;
    };

    void Remove(std::uint64_t id) {
        std::erase_if(observers_, [id](const auto& entry) { return entry->id == id; });
    }
    // Drops observers whose owner died without a delivery noticing it. Asking
    // a sink whether it is active disposes it when its owner died, and its
    // dispose action removes it from observers_: so ask over a copy.
    void Sweep() {
        const auto snapshot = observers_;
        for (const auto& entry : snapshot) {
            if (!entry->sink.state->IsActive())
                Remove(entry->id);
        }
    }

    std::vector<std::shared_ptr<Entry>> observers_;
    std::uint64_t nextId_ = 0;
    bool completed_ = false;
};

} // namespace engine::detail
