#pragma once

#include "game/framework/seams/OwnedCallbacks.h"

#include "engine/util/Owner.h"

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

    // An owner is a component, an object or a lifetime token.
    Id Answer(engine::Owner owner, Predicate predicate) {
        return answers_.Add(std::move(owner), std::move(predicate));
    }
    Id Answer(const engine::LifetimeToken& owner, Predicate predicate) {
        return answers_.Add(engine::Owner(owner), std::move(predicate));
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
