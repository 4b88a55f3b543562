#pragma once

#include "engine/util/Owner.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Logs a listener that threw, naming its owner; the raise goes on.
void ReportListenerError(const Owner& owner, const char* what);
} // namespace detail

// A list of listeners called in the order they were added. Each listener
// comes with its owner and is dropped, uncalled, once the owner has ended.
// Listeners may add or remove listeners while the event is being raised;
// removed ones are not called afterwards, added ones wait for the next raise.
// A listener may destroy the object that holds the event (a button that
// destroys itself on click): the raise then stops, touching nothing freed.
// A listener that throws is logged with its owner's path; the others still run.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Event() : state_(std::make_shared<State>()) {}
    ~Event() { state_->ended = true; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Add(Owner owner, Listener listener) {
        const Id id = ++state_->lastId;
        state_->entries.push_back({id, std::move(owner), std::move(listener)});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : state_->entries) {
            if (e.id == id) {
                e.id = 0;
            }
        }
        if (state_->raising == 0) {
            Compact(*state_);
        }
    }
    void Clear() {
        for (auto& e : state_->entries) {
            e.id = 0;
        }
        if (state_->raising == 0) {
            state_->entries.clear();
        }
    }
    void Raise(Args... args) {
        // Held here, the list outlives an event destroyed by a listener.
        const std::shared_ptr<State> state = state_;
        ++state->raising;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count && !state->ended; ++i) {
            Entry& e = state->entries[i];
            if (e.id == 0) {
                continue;
            }
            if (!e.owner.IsAlive()) {
                e.id = 0;
                continue;
            }
            Listener copy = e.listener;
            const Owner owner = e.owner;
            try {
                copy(args...);
            } catch (const std::exception& error) {
                detail::ReportListenerError(owner, error.what());
            } catch (...) {
                detail::ReportListenerError(owner, "an unknown exception");
            }
        }
        if (--state->raising == 0 && !state->ended) {
            Compact(*state);
        }
    }
    // Listeners whose owners live.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : state_->entries) {
            n += e.id != 0 && e.owner.IsAlive() ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        Id id;
        Owner owner;
        Listener listener;
    };
    struct State {
        std::vector<Entry> entries;
        Id lastId = 0;
        int raising = 0;
        bool ended = false; // the event itself is gone
    };
    static void Compact(State& state) {
        std::erase_if(state.entries, [](const Entry& e) { return e.id == 0 || !e.owner.IsAlive(); });
    }

    std::shared_ptr<State> state_;
};

} // namespace engine
