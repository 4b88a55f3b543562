/*
 * Carries out the debug panel's actions through the game's managers and services. The class keeps
 * no state of its own, so each call works on what those hold at that moment. The two toggles
 * change the state first and then build their label by reading it back, with the same label
 * methods the panel uses at its start.
 */
#include "game/backend/debug/DebugTools.h"

#include "game/backend/ZundManager.h"
#include "game/backend/gift/GiftManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/GameRandom.h"
#include "game/framework/SaveManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IItemLedger.h"
#include "game/framework/seams/INotifications.h"

#include "engine/util/Preferences.h"

#include <algorithm>
#include <filesystem>

namespace game {

// The stores are emptied first, then what was taken from them is refreshed or dropped, and the
// screens go last. If the item counts were read or SaveDataReplaced raised before the wipe, the
// old data would be picked up again. With deletePreferences the test mode preference goes too, and
// DebugGate reads a missing one as 0.
void DebugTools::TestDataReset(bool deletePreferences) {
    SaveManager& store = SaveManager::Instance();
    store.ClearAll();
    // Set after ClearAll, which would remove it, and before SaveAll, so that it is written along
    // with the emptied files.
    store.SetInt(SaveKey::SaveFileName::player, "test", 1);
    store.SaveAll(false);
    if (deletePreferences) {
        engine::Preferences& prefs = engine::Preferences::Instance();
        prefs.DeleteAll();
        prefs.Save();
    }
    GameServices::Get<INotifications>().CancelAll();
    DateTimeServer::ClearMyTimeZone();
    ZundManager::Instance()->ForgetLoadedState();
    for (int item : {CommonManager::kItemCandy, CommonManager::kItemHintGlasses}) {
        CommonManager::ItemCountProperty(item).SetValue(GameServices::Get<IItemLedger>().GetItemCount(item));
    }
    // The player record, roster and chat store are read again from the emptied files.
    GameEvents::SaveDataReplaced().Raise();
    if (ScreenManager::IsExist()) {
        // The canvas is reached through the ScreenManager instance, so it has to be destroyed
        // before the manager.
        if (engine::GameObject* root = ScreenManager::Instance()->RootCanvas()) {
            engine::Destroy(root);
        }
        ScreenManager::Destroy();
    }
}

std::vector<int> DebugTools::DialogNumbers() {
    DialogManager::Instance()->LoadDialogInfos();
    std::vector<int> numbers;
    for (const auto& [key, definition] : DialogManager::Instance()->DialogInfos().items()) {
        (void)definition;
        // Keys that match no Dialog::Name are left out, as they have no number to open a dialog
        // by.
        if (std::optional<Dialog::Name> name = EnumFromName<Dialog::Name>(key)) {
            numbers.push_back(static_cast<int>(*name));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string DebugTools::UserDataText() {
    ZundManager& client = *ZundManager::Instance();
    std::string text = "ユーザーID: " + client.GetUserKey() + "\n";
    text += "\nプレイデータjson\n";
    SaveManager& store = SaveManager::Instance();
    for (int i = 0; i < SaveManager::kFileCount; ++i) {
        const auto file = static_cast<SaveKey::SaveFileName>(i);
        const std::string path = store.GetJsonFileNameFullPath(file);
        std::error_code ec;
        // This form reports a missing file through ec instead of throwing, so the file is listed
        // as absent. Sizes are rounded down to whole kilobytes: 2500 bytes show as 2KB, 900 bytes
        // as 0KB.
        const auto size = std::filesystem::file_size(path, ec);
        text += store.GetJsonFileName(file) +
                (ec ? std::string(" : なし\n") : " : " + std::to_string(size / 1024) + "KB\n");
    }
    text += "\n課金アイテム\n";
    for (std::size_t i = 0; i < client.PointCatalogue().size(); ++i) {
        // The catalogue index doubles as the Zund::Point value, so the two must keep the same
        // order.
        const auto kind = static_cast<Zund::Point>(i);
        const int free = client.GetFreePoint(kind);
        const int paid = client.GetPaidPoint(kind);
        text += client.PointCatalogue()[i].Name + " : " +
                (free < 0 || paid < 0 ? std::string("-") : std::to_string(free + paid)) + "\n";
    }
    text += "\nゲーム内アイテム\n";
    for (int item : {CommonManager::kItemCandy, CommonManager::kItemHintGlasses}) {
        text += client.GetItem(static_cast<Zund::Item>(item)).Name + " : " +
                std::to_string(GameServices::Get<IItemLedger>().GetItemCount(item)) + "\n";
    }
    return text;
}

void DebugTools::AddTestGift(bool point, int kind) {
    const std::string now = DateTimeServer::GetNowTimeStr();
    // The time string alone could repeat for gifts made in quick succession; the two random
    // numbers make a shared key very unlikely.
    const std::string key =
        now + std::to_string(GameRandom::Range(1, 99998)) + "_" + std::to_string(GameRandom::Range(1, 99998));
    const int reason = static_cast<int>(ZundManager::PointGiveReason::GIFT);
    if (point) {
        GiftManager::AddLocalGiftPoint(static_cast<Zund::Point>(kind), 1, key, reason, "テスト用", now);
    } else {
        GiftManager::AddLocalGiftItem(static_cast<Zund::Item>(kind), 1, key, reason, "テスト用", now);
    }
}

std::string DebugTools::TimeSaleLabel() {
    if (!CommonManager::IsDuringTimeSale()) {
        return "タイムセール開始";
    }
    return "タイムセール終了\n" + CommonManager::GetTimeSaleEndDateTime().ToString("yyyy/MM/dd HH:mm:ss");
}

std::string DebugTools::ToggleTimeSale() {
    if (CommonManager::IsDuringTimeSale()) {
        CommonManager::SetTimeSaleEndDateTime(-10, "23:59:59", Constant::TimeSaleType::PrologueFinish);
    } else {
        CommonManager::SetTimeSaleEndHour(4, Constant::TimeSaleType::PrologueFinish);
    }
    // Built after the change, so a sale just started already shows its end time.
    return TimeSaleLabel();
}

void DebugTools::PurchaseOnlyOnceReset() {
    // Walks the enum's members and not a fixed list, so a product added to them is reset too.
    for (const EnumMember& m : EnumMembers(Zund::PurchaseOnlyOnce{})) {
        ZundManager::SetIsHavePurchaseOnceOnly(static_cast<Zund::PurchaseOnlyOnce>(m.value), 0);
    }
}

} // namespace game

namespace game {

namespace {

std::string TutorialKey() {
    return SaveKey::GetSaveKey(SaveKey::Player::IsTutorialFinish);
}

// Used by both the label and the flip, so they agree on the value. A missing flag and one that
// throws when read both count as unfinished, and the next toggle then writes true.
bool TutorialFinished() {
    try {
        return SaveManager::Instance().GetBool(SaveKey::SaveFileName::player, TutorialKey(), false);
    } catch (const std::exception&) {
        return false; // the flip then writes a readable flag
    }
}

} // namespace

bool DebugTools::TimeSaleNotification() {
    return CommonManager::SendNotificationBeforeEndOfTimeSale(4, true);
}

void DebugTools::MobileNotification() {
    GameServices::Get<INotifications>().ScheduleTest(
        "test\nだよ", "てすと\ndayo", DateTimeServer::GetNowTime().AddSeconds(kMobileNotificationDelay));
}

void DebugTools::RegularNotification() {
    GameServices::Get<INotifications>().ScheduleRegularTest(
        DateTimeServer::GetNowTime().AddSeconds(kRegularNotificationDelay));
}

std::string DebugTools::TutorialLabel() {
    const bool finished = TutorialFinished();
    return std::string("チュートリアル:") + (finished ? "クリア" : "未クリア");
}

std::string DebugTools::ToggleTutorialFlag() {
    SaveManager::Instance()
        .SetBool(SaveKey::SaveFileName::player, TutorialKey(), !TutorialFinished())
        .Save(SaveKey::SaveFileName::player);
    return TutorialLabel();
}

} // namespace game
