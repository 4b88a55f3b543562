#pragma once

#include "game/framework/seams/OwnedCallbacks.h"

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace game {

// A yes/no question that many modules answer ("is anything covering the
// screen?"). Each module adds its own answer, bound to an owner; the question
// is true while any living answer says yes, and false with no answers.
//
//     Questions::ScreenCovered().Answer(*this, [this] { return IsShown(); });
class Question {
public:
    using Predicate = std::function<bool()>;
    using Id = OwnedCallbacks<Predicate>::Id;

    explicit Question(std::string name) : answers_(std::move(name)) {}

    Id Answer(const engine::LifetimeToken& owner, Predicate predicate) {
        return answers_.Add(owner, std::move(predicate));
    }
    Id Answer(const engine::Component& owner, Predicate predicate) {
        return answers_.Add(owner.Token(), std::move(predicate));
    }
    void Withdraw(Id id) { answers_.Remove(id); }

    // True when any answer says yes; an answer that throws counts as no.
    bool Any() {
        bool yes = false;
        answers_.ForEach([&](const Predicate& predicate) {
            yes = predicate();
            return !yes;
        });
        return yes;
    }

    std::size_t Count() const { return answers_.Count(); }
    void Clear() { answers_.Clear(); }
    const std::string& Name() const { return answers_.Name(); }

private:
    OwnedCallbacks<Predicate> answers_;
};

} // namespace game
