/*
 * Keeps one provider per interface type in a table, behind the typed templates of the header. Put
 * replaces an earlier entry for the same type, and Lookup drops an entry once its owner has ended.
 * Reset empties the table, the events and the questions, then starts a new program lifetime.
 */
#include "game/framework/seams/GameServices.h"

#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/Questions.h"

#include <map>

namespace game {

namespace {

struct Entry {
    std::shared_ptr<void> provider;
    engine::LifetimeToken owner; // empty: kept
    // Tells a provider kept without an owner from one whose owner has ended.
    bool bound = false;
};

std::map<std::type_index, Entry>& Table() {
    static std::map<std::type_index, Entry> table;
    return table;
}

std::unique_ptr<engine::Lifetime>& Program() {
    static std::unique_ptr<engine::Lifetime> program = std::make_unique<engine::Lifetime>();
    return program;
}

} // namespace

void GameServices::Put(std::type_index type, std::shared_ptr<void> provider, engine::LifetimeToken owner) {
    Entry entry;
    entry.provider = std::move(provider);
    // Read before owner is moved away in the next line.
    entry.bound = engine::IsBound(owner);
    entry.owner = std::move(owner);
    Table()[type] = std::move(entry);
}

void GameServices::Remove(std::type_index type) {
    Table().erase(type);
}

void* GameServices::Lookup(std::type_index type) {
    auto& table = Table();
    auto it = table.find(type);
    if (it == table.end()) {
        return nullptr;
    }
    if (it->second.bound && !engine::IsAlive(it->second.owner)) {
        table.erase(it);
        return nullptr;
    }
    return it->second.provider.get();
}

engine::LifetimeToken GameServices::ProgramToken() {
    return Program()->Token();
}

void GameServices::Reset() {
    Table().clear();
    GameEvents::ClearAll();
    Questions::ClearAll();
    // Destroying the old lifetime ends the tokens ProgramToken gave out before.
    Program() = std::make_unique<engine::Lifetime>();
}

} // namespace game
