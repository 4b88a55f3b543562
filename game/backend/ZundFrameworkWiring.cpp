/*
 * Connects the common services to the backend client by filling three hooks: reading an item
 * count, adding to one, and reading a text of the game record. Plain item numbers pass through
 * LedgerItem before they reach ZundManager, which is looked up at each call and not held.
 */
#include "game/backend/ZundFrameworkWiring.h"

#include "game/backend/Zund.h"
#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/EnumNames.h"

#include "engine/util/Log.h"

#include <optional>

namespace game {

namespace {

// Only the ledger's own items; None and unknown numbers are refused.
std::optional<Zund::Item> LedgerItem(int item) {
    if (item == static_cast<int>(Zund::Item::None) || !IsEnumMember<Zund::Item>(item)) {
        return std::nullopt;
    }
    return static_cast<Zund::Item>(item);
}

// Values that are not strings come back as their JSON text, so a number 5 gives "5"; null and
// absent members give "".
std::string GameText(const std::string& key) {
    const nlohmann::json* game = ZundManager::Instance()->GetGame();
    if (!game || !game->is_object()) {
        return {};
    }
    auto it = game->find(key);
    if (it == game->end() || it->is_null()) {
        return {};
    }
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

void InstallZundFrameworkWiring() {
    if (CommonManager::Exists()) {
        engine::Log::Warning("CommonManager already exists; its item counts were seeded without the ledger");
    }
    CommonManager::Hooks hooks;
    // A refused number reads as a count of 0 without a log, while adding to one logs an error and
    // changes nothing.
    hooks.getItemCount = [](int item) {
        const std::optional<Zund::Item> ledgerItem = LedgerItem(item);
        return ledgerItem ? ZundManager::Instance()->GetItemCount(*ledgerItem) : 0;
    };
    hooks.addItemCount = [](int item, int addCount) {
        const std::optional<Zund::Item> ledgerItem = LedgerItem(item);
        if (!ledgerItem) {
            engine::Log::Error("AddItemCount: no such item " + std::to_string(item));
            return;
        }
        ZundManager::Instance()->AddItemCount(*ledgerItem, addCount);
    };
    hooks.getGameText = GameText;
    CommonManager::MergeHooks(std::move(hooks));
}

} // namespace game
