/*
 * Connects the backend client to the rest of the game at start-up. Register puts the dialog and
 * debug component types into the component factory and the ledger, record and debug gate into the
 * service registry, then installs the dialog presenter and the title scene. The two adapters
 * defined here hold no state: they pass calls on to the ZundManager singleton, the ledger after
 * checking the item number and the record after checking the JSON it reads.
 */
#include "game/backend/BackendModule.h"

#include "engine/assets/ComponentFactory.h"
#include "game/backend/Zund.h"
#include "game/backend/ZundDialogBuilderPresenter.h"
#include "game/backend/ZundManager.h"
#include "game/backend/debug/DebugButtons.h"
#include "game/backend/debug/DebugDateChange.h"
#include "game/backend/debug/DebugGate.h"
#include "game/backend/debug/ZundDialogListDialog.h"
#include "game/backend/debug/ZundUserDataAddButton.h"
#include "game/backend/debug/ZundUserDataDialog.h"
#include "game/backend/download/ZundDownloadScene.h"
#include "game/backend/gift/GiftDialog.h"
#include "game/backend/gift/GiftListParts.h"
#include "game/backend/notice/ZundNoticeDialog.h"
#include "game/backend/title/ZundTitleScene.h"
#include "game/backend/transfer/InheritanceDialog.h"
#include "game/backend/transfer/ZundInheritance.h"
#include "game/framework/CommonManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IGameRecord.h"
#include "game/framework/seams/IItemLedger.h"

#include "engine/util/Log.h"

#include <optional>

namespace game {

namespace {

// Only the ledger's own items; None and unknown numbers are refused.
std::optional<Zund::Item> LedgerItem(int item) {
    // None is itself an enumerator, with the value -1, so it is tested apart from the membership
    // check. Candy (0) and HintGlasses (1) pass, 2 does not.
    if (item == static_cast<int>(Zund::Item::None) || !IsEnumMember<Zund::Item>(item)) {
        return std::nullopt;
    }
    return static_cast<Zund::Item>(item);
}

// An unknown item number reads as a count of 0 without a message, while adding to one is logged as
// an error and changes nothing.
class Ledger : public IItemLedger {
public:
    int GetItemCount(int item) override {
        const std::optional<Zund::Item> ledgerItem = LedgerItem(item);
        return ledgerItem ? ZundManager::Instance()->GetItemCount(*ledgerItem) : 0;
    }
    void AddItemCount(int item, int addCount) override {
        const std::optional<Zund::Item> ledgerItem = LedgerItem(item);
        if (!ledgerItem) {
            engine::Log::Error("AddItemCount: no such item " + std::to_string(item));
            return;
        }
        ZundManager::Instance()->AddItemCount(*ledgerItem, addCount);
    }
};

// Reads one member of the client's game object as text. No object, a missing key and a null value
// all give an empty text, so callers cannot tell them apart.
class GameRecord : public IGameRecord {
public:
    std::string GetGameText(const std::string& key) override {
        const nlohmann::json* game = ZundManager::Instance()->GetGame();
        if (!game || !game->is_object()) {
            return {};
        }
        auto it = game->find(key);
        if (it == game->end() || it->is_null()) {
            return {};
        }
        // A string is returned without its JSON quotes; other values are returned as JSON text, so
        // the number 5 gives "5" and true gives "true".
        return it->is_string() ? it->get<std::string>() : it->dump();
    }
};

} // namespace

void BackendModule::RegisterServices() {
    // This only warns: the services are still registered, but nothing here seeds the existing
    // manager's counts again.
    if (CommonManager::Exists()) {
        engine::Log::Warning("CommonManager already exists; its item counts were seeded without the ledger");
    }
    GameServices::Register<IItemLedger>(std::make_shared<Ledger>());
    GameServices::Register<IGameRecord>(std::make_shared<GameRecord>());
    GameServices::Register<IDebugGate>(std::make_shared<DebugGate>());
    ZundInheritance::Register();
}

void BackendModule::RegisterComponents() {
    // One name stands for the whole list, so a repeated call does nothing, and the date-change
    // setup at the end is not run again either. RegisterServices has no such guard and registers
    // new objects on each call.
    if (engine::ComponentFactory::IsRegistered("InheritanceDialog")) {
        return;
    }
    engine::ComponentFactory::Register<InheritanceDialog>("InheritanceDialog");
    engine::ComponentFactory::Register<GiftDialog>("GiftDialog");
    engine::ComponentFactory::Register<GiftListParts>("GiftListParts");
    engine::ComponentFactory::Register<ZundNoticeDialog>("ZundNoticeDialog");
    engine::ComponentFactory::Register<ZundDownloadScene>("ZundDownloadScene");
    engine::ComponentFactory::Register<DebugButtons>("DebugButtons");
    engine::ComponentFactory::Register<DebugDateChange>("DebugDateChange");
    engine::ComponentFactory::Register<ZundDialogListDialog>("ZundDialogListDialog");
    engine::ComponentFactory::Register<ZundUserDataDialog>("ZundUserDataDialog");
    engine::ComponentFactory::Register<ZundUserDataAddButton>("ZundUserDataAddButton");
    DebugDateChange::RegisterSetup();
}

void BackendModule::Register() {
    RegisterComponents();
    RegisterServices();
    InstallBackendPresenter();
    ZundTitleScene::RegisterScene();
}

} // namespace game
