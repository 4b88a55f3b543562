#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Listeners may add
// or remove listeners while the event is being raised; removed ones are not
// called afterwards, added ones wait for the next raise.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Listener listener) {
        const Id id = ++lastId_;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : entries_) {
            if (e.id == id) {
                e.id = 0;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }
    void Clear() {
        for (auto& e : entries_) {
            e.id = 0;
        }
        if (raising_ == 0) {
            entries_.clear();
        }
    }
    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].id != 0) {
                Listener copy = entries_[i].listener;
                copy(args...);
            }
        }
        if (--raising_ == 0) {
            Compact();
        }
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) {
            n += e.id != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int raising_ = 0;
};

} // namespace engine
