#pragma once

#include "engine/core/Component.h"
#include "engine/util/Lifetime.h"

#include <memory>
#include <typeindex>

namespace game {

// The one registry of single providers: the module that implements an
// interface (the ad controller, the header, the player record, ...)
// registers it at start-up; callers in lower layers reach it by its
// interface. Every interface answers neutrally in its own default bodies, so
// Get<I>() of an unregistered (or ended) provider gives those neutral
// answers, never a null.
//
//     GameServices::Register<IStory>(std::make_shared<StoryService>());
//     if (GameServices::Get<IStory>().IsOpen()) { ... }
class GameServices {
public:
    // Kept until replaced or until Reset.
    template <typename I> static void Register(std::shared_ptr<I> provider) {
        Put(typeid(I), std::move(provider), {});
    }
    // Not kept: answers only while owner lives (a component registering itself).
    template <typename I> static void Register(I& provider, const engine::LifetimeToken& owner) {
        Put(typeid(I), std::shared_ptr<void>(std::shared_ptr<void>(), &provider), owner);
    }
    template <typename I> static void Register(I& provider, const engine::Component& owner) {
        Register<I>(provider, owner.Token());
    }
    template <typename I> static void Unregister() { Remove(typeid(I)); }

    // The registered provider, or null.
    template <typename I> static I* Find() { return static_cast<I*>(Lookup(typeid(I))); }
    // The registered provider, or the interface's neutral answers.
    template <typename I> static I& Get() {
        if (I* provider = Find<I>()) {
            return *provider;
        }
        static I neutral;
        return neutral;
    }

    // A lifetime for parts that stay for the whole run (module-level
    // subscriptions and answers); it ends at Reset.
    static engine::LifetimeToken ProgramToken();

    // Forgets every provider, ends the program lifetime and every
    // subscription of GameEvents and answer of Questions (tests).
    static void Reset();

private:
    static void Put(std::type_index type, std::shared_ptr<void> provider, engine::LifetimeToken owner);
    static void Remove(std::type_index type);
    static void* Lookup(std::type_index type);
};

} // namespace game
