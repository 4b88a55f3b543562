/*
 * Picks one house ad from the dialog placement's inventory and opens it in a dialog. The data and
 * the click address come through the Source set at start-up, so this code does not call the
 * backend itself. Open checks the entry, its pictures and the group's caps before it builds
 * anything, then fills the wall block and records the showing. The close action either goes to the
 * dialog or runs at once when nothing opened.
 */
#include "game/monetisation/housead/HouseAdDialog.h"

#include "game/framework/CommonManager.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogRequest.h"
#include "game/framework/FileManager.h"
#include "game/framework/GameRandom.h"
#include "game/monetisation/housead/HouseAdCounter.h"
#include "game/monetisation/housead/HouseAdWallBlock.h"

#include "platform/Services.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace game {
namespace {

HouseAdDialog::Source& CurrentSource() {
    // Created on first use, so setting the source does not depend on the order in which globals
    // are initialised.
    static HouseAdDialog::Source source;
    return source;
}

bool PictureAvailable(const std::string& name) {
    // The name is checked first, so one with a path in it never reaches the file manager.
    return HouseAdDialog::IsPlainFileName(name) &&
           FileManager::Instance()->GetSpriteFromFile(name, 0.5f, 0.5f);
}

} // namespace

void HouseAdDialog::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

const nlohmann::json* HouseAdDialog::Info(Zund::HouseAd houseAd) {
    return CurrentSource().info ? CurrentSource().info(houseAd) : nullptr;
}

bool HouseAdDialog::IsPlainFileName(const std::string& name) {
    // The null character needs its own search, because the set given to find_first_of is a C
    // string and ends at the first one.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool HouseAdDialog::ShowHouseAdDialog(std::function<void()> closeAction) {
    const nlohmann::json* node = Info(Zund::HouseAd::Dialog);
    bool opened = false;
    if (node && node->is_object()) {
        const auto inventory = node->find("HouseAdInventory");
        if (inventory != node->end() && inventory->is_array() && !inventory->empty()) {
            const int pick = GameRandom::Range(0, static_cast<int>(inventory->size()) - 1);
            // One draw only: if Open refuses the entry, no other is tried. closeAction is passed
            // as a copy, so it can still be run below.
            opened = Open(*node, (*inventory)[static_cast<std::size_t>(pick)], closeAction);
        }
    }
    if (!opened && closeAction) {
        closeAction();
    }
    return opened;
}

bool HouseAdDialog::Open(const nlohmann::json& node, const nlohmann::json& entry,
                         std::function<void()> closeAction) {
    if (!entry.is_object()) {
        return false;
    }
    const std::string package = entry.contains("HouseAdApp") && entry["HouseAdApp"].is_object()
                                    ? entry["HouseAdApp"].value("package_name", std::string())
                                    : std::string();
    // The game does not advertise itself, except in debug builds. An entry without app data has an
    // empty package name.
    if (package == platform::Services::Package().AppId() && !CommonManager::IsDebugBuild()) {
        return false;
    }
    if (!PictureAvailable(entry.value("icon_img_name", std::string())) ||
        !PictureAvailable(entry.value("banner_img_name", std::string()))) {
        engine::Log::Warning("自社広告画像読み込めていません");
        return false;
    }
    // Read before the dialog is created, because the showing cannot be counted without the caps'
    // save key.
    const std::optional<HouseAdCounter::Caps> caps = HouseAdCounter::ReadCaps(&node);
    if (!caps) {
        return false;
    }
    const std::string link = CurrentSource().url ? CurrentSource().url(entry) : std::string();
    DialogManager* builder = DialogManager::Instance();
    CustomDialogManager* dialog = builder->CreateDialog(Dialog::Name::HouseAdNewGame);
    if (!dialog) {
        return false;
    }
    engine::GameObject* base = dialog->ImgDialogBase();
    // Without a dialog base image the block hangs on the dialog's own object.
    engine::GameObject* blockObject =
        engine::Templates::Instantiate(HouseAdWallBlock::TemplatePath, base ? base : dialog->GetGameObject());
    if (HouseAdWallBlock* block = blockObject ? blockObject->GetComponent<HouseAdWallBlock>() : nullptr) {
        block->SetDialog(entry, link, true);
    }
    dialog->AddAction(nullptr, nullptr, nullptr, std::move(closeAction));
    // This path only adds to the count; the test against the caps is
    // HouseAdCounter::CheckDisplayHouseAd, a separate call.
    HouseAdCounter::AddShowHouseAdCount(Zund::HouseAd::Dialog, 1, DateTimeServer::GetNowTime(), *caps);
    return true;
}

} // namespace game
