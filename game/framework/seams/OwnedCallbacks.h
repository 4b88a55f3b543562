#pragma once

#include "engine/util/Log.h"
#include "engine/util/Owner.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Callbacks that each belong to an owner: one whose owner has ended is never
// called again and is dropped at the next chance. Callbacks may add or remove
// callbacks while the list is being walked; removed ones are not called
// afterwards, added ones wait for the next walk. A callback that throws is
// logged with the list's name and the walk goes on.
template <typename Fn> class OwnedCallbacks {
public:
    using Id = std::uint64_t;

    explicit OwnedCallbacks(std::string name) : name_(std::move(name)) {}

    // 0 (and nothing added) when the owner was never bound or has ended: a
    // callback without an owner would outlive whatever it captured.
    Id Add(engine::Owner owner, Fn fn) {
        if (owner.IsNone() || !owner.IsAlive()) {
            engine::Log::Error(name_ + ": a callback needs a living owner");
            return 0;
        }
        if (!fn) {
            return 0;
        }
        const Id id = ++lastId_;
        entries_.push_back({id, std::move(owner), std::move(fn)});
        return id;
    }

    void Remove(Id id) {
        for (auto& entry : entries_) {
            if (entry.id == id) {
                entry.id = 0;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) {
            entry.id = 0;
        }
        Compact();
    }

    // Calls visit(fn) for each live callback in the order they were added;
    // stops early when visit returns false.
    template <typename Visit> void ForEach(Visit&& visit) {
        ++walking_;
        const std::size_t count = entries_.size();
        bool go = true;
        for (std::size_t i = 0; i < count && go; ++i) {
            if (entries_[i].id == 0 || !entries_[i].owner.IsAlive()) {
                entries_[i].id = 0;
                continue;
            }
            Fn copy = entries_[i].fn; // the entry may go while it runs
            const engine::Owner owner = entries_[i].owner;
            try {
                go = visit(copy);
            } catch (const std::exception& e) {
                engine::Log::Error(name_ + ": the callback of " + owner.Describe() + " threw: " + e.what());
            } catch (...) {
                engine::Log::Error(name_ + ": the callback of " + owner.Describe() + " threw");
            }
        }
        --walking_;
        Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) {
            n += entry.id != 0 && entry.owner.IsAlive() ? 1 : 0;
        }
        return n;
    }

    const std::string& Name() const { return name_; }

private:
    struct Entry {
        Id id;
        engine::Owner owner;
        Fn fn;
    };
    void Compact() {
        if (walking_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.id == 0 || !e.owner.IsAlive(); });
        }
    }

    std::string name_;
    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int walking_ = 0;
};

} // namespace game
