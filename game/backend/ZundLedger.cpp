/*
 * Answers what the player owns, from several stores. Item counts and once-only purchases live in
 * the player save file, non-consumables in the device preferences, and point balances are read
 * from the JSON handed to the constructor. The item and point tables join these together: an enum
 * value is a row's position, while the row's ID or PointKey names the stored entry. The tables
 * must therefore be set before counts are read or changed, and onMissing_ is called when a count
 * is asked for without its data.
 */
#include "game/backend/ZundLedger.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/EnumNames.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"

#include "engine/util/JsonMember.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

namespace game {
// onMissing is later called without an emptiness test, so it must hold a callable.
ZundLedger::ZundLedger(const bool& pointsLoaded, const nlohmann::json& points, const bool& paidUser,
                       std::function<void()> onMissing)
    : pointsLoaded_(pointsLoaded), points_(points), paidUser_(paidUser), onMissing_(std::move(onMissing)) {}

// The enum value is used as the row index; a number outside the table gives a default ItemData
// instead of failing.
ZundLedger::ItemData ZundLedger::GetItem(Zund::Item no) const {
    const int index = static_cast<int>(no);
    if (index < 0 || index >= static_cast<int>(_itemData.size())) {
        return {};
    }
    return _itemData[index];
}

// The key is built from the row's ID and not from the enum value, so changing an ID in the table
// points the item at a different saved count.
std::string ZundLedger::ItemCountKey(Zund::Item item) const {
    return SaveKey::GetSaveKey(SaveKey::Common::zund_item_no, std::vector<int>{GetItem(item).ID});
}

int ZundLedger::GetItemCount(Zund::Item enmNo) {
    const ItemData item = GetItem(enmNo);
    if (item.ID == 0) {
        engine::Log::Info("GetItemCount ITEMID: 空っぽ" + std::to_string(item.ID));
        // Reports the missing row but does not stop: the saved count is still read and returned.
        onMissing_();
    }
    return SaveManager::Instance().GetInt(SaveKey::SaveFileName::player, ItemCountKey(enmNo), 0);
}

void ZundLedger::SetItemCount(Zund::Item enmNo, int val) {
    SaveManager::Instance().SetInt(SaveKey::SaveFileName::player, ItemCountKey(enmNo), val).Save();
}

// Reads the save file directly, so a missing row does not call onMissing_ here. The sum has no
// lower bound; a negative addVal can take the count below zero.
int ZundLedger::AddItemCount(Zund::Item enmNo, int addVal) {
    const int count =
        SaveManager::Instance().GetInt(SaveKey::SaveFileName::player, ItemCountKey(enmNo), 0) + addVal;
    SetItemCount(enmNo, count);
    return count;
}

// The sign of the result tells whether the items were taken. With 5 held, taking 3 stores and
// returns 2; taking 7 stores nothing and returns -2.
int ZundLedger::MinusItemCount(Zund::Item enmNo, int minusVal) {
    const int count = SaveManager::Instance().GetInt(SaveKey::SaveFileName::player, ItemCountKey(enmNo), 0);
    if (count >= minusVal) {
        SetItemCount(enmNo, count - minusVal);
    }
    return count - minusVal;
}

Zund::Item ZundLedger::GetEnumZundItem(int itemID) const {
    Zund::Item found = Zund::Item::None;
    for (const EnumMember& m : EnumMembers(Zund::Item{})) {
        // GetItem gives a default row for numbers beyond the table, so the size test is needed to
        // keep such a row from matching by its ID. The loop runs on after a match, so the last
        // matching member wins.
        if (m.value != static_cast<int>(Zund::Item::None) &&
            GetItem(static_cast<Zund::Item>(m.value)).ID == itemID &&
            m.value < static_cast<int>(_itemData.size())) {
            found = static_cast<Zund::Item>(m.value);
        }
    }
    return found;
}

// Searches by the row's ID, unlike GetItem, which takes the position. The first match wins and an
// unknown ID gives "".
std::string ZundLedger::GetItemName(int itemID) const {
    for (const ItemData& item : _itemData) {
        if (item.ID == itemID) {
            return item.Name;
        }
    }
    return {};
}

std::string ZundLedger::GetItemFileName(int itemID) const {
    for (const ItemData& item : _itemData) {
        if (item.ID == itemID) {
            return item.FileName;
        }
    }
    return {};
}

// The pointer leads into _pointData and is invalid once SetPointData replaces the table.
const ZundLedger::PointData* ZundLedger::PointAt(Zund::Point no) const {
    const int index = static_cast<int>(no);
    if (index < 0 || index >= static_cast<int>(_pointData.size())) {
        return nullptr;
    }
    return &_pointData[index];
}

ZundLedger::PointData ZundLedger::GetPoint(Zund::Point no) const {
    const PointData* point = PointAt(no);
    return point ? *point : PointData{};
}

// -1 means the balances are not loaded, while 0 also covers a loaded reply without an entry for
// this point.
int ZundLedger::GetFreePoint(Zund::Point enumNo) const {
    if (!pointsLoaded_) {
        return -1;
    }
    auto balance = points_.find(GetPoint(enumNo).PointKey);
    return balance != points_.end() && balance->is_object() ? engine::JsonMember::Int(*balance, "free", 0)
                                                            : 0;
}

int ZundLedger::GetPaidPoint(Zund::Point enumNo) const {
    if (!pointsLoaded_) {
        return -1;
    }
    auto balance = points_.find(GetPoint(enumNo).PointKey);
    return balance != points_.end() && balance->is_object()
               ? engine::JsonMember::Int(*balance, "compensation", 0)
               : 0;
}

// The values read before onMissing_ are the ones added, so a call without loaded balances returns
// -2, not 0. Otherwise 30 free and 20 paid give 50.
int ZundLedger::GetPointCount(Zund::Point enumNo) {
    const int free = GetFreePoint(enumNo);
    const int paid = GetPaidPoint(enumNo);
    if (free < 0 || paid < 0) {
        onMissing_();
    }
    return free + paid;
}

// A Max of -1 means no limit and skips the balance check, so onMissing_ is not called for such a
// point. Reaching the limit counts as over: 100 held with a Max of 100 is true.
bool ZundLedger::IsOverMaxPossession(Zund::Point enumNo) {
    const int max = GetPoint(enumNo).Max;
    return max != -1 && GetPointCount(enumNo) >= max;
}

// Gives the position of the last row with that ID. An unknown ID gives position 0, the same answer
// as a match in the first row.
Zund::Point ZundLedger::GetEnumZundPoint(int pointID) const {
    int found = 0;
    for (std::size_t i = 0; i < _pointData.size(); ++i) {
        if (_pointData[i].ID == pointID) {
            found = static_cast<int>(i);
        }
    }
    return static_cast<Zund::Point>(found);
}

Zund::Point ZundLedger::GetEnumZundPoint(const std::string& pointKey) const {
    int found = 0;
    for (std::size_t i = 0; i < _pointData.size(); ++i) {
        if (_pointData[i].PointKey == pointKey) {
            found = static_cast<int>(i);
        }
    }
    return static_cast<Zund::Point>(found);
}

std::string ZundLedger::GetPointName(int pointID) const {
    for (const PointData& p : _pointData) {
        if (p.ID == pointID) {
            return p.Name;
        }
    }
    return {};
}

std::string ZundLedger::GetPointName(const std::string& pointKey) const {
    for (const PointData& p : _pointData) {
        if (p.PointKey == pointKey) {
            return p.Name;
        }
    }
    return {};
}

std::string ZundLedger::GetPointKeyByPointID(int pointID) const {
    for (const PointData& p : _pointData) {
        if (p.ID == pointID) {
            return p.PointKey;
        }
    }
    return {};
}

std::string ZundLedger::GetPointFileName(int pointID) const {
    for (const PointData& p : _pointData) {
        if (p.ID == pointID) {
            return p.FileName;
        }
    }
    return {};
}

// 0 stands for an unknown key.
int ZundLedger::GetPointIDByPointKey(const std::string& pointKey) const {
    for (const PointData& p : _pointData) {
        if (p.PointKey == pointKey) {
            return p.ID;
        }
    }
    return 0;
}

// Replaces the whole table. Rows must be in the order of Zund::Point, because PointAt uses the
// enum value as the index.
void ZundLedger::SetPointData(std::vector<PointData> pointData) {
    engine::Log::Info("SetPointData");
    _pointData = std::move(pointData);
}

// Rows must be in the order of Zund::Item for the same reason.
void ZundLedger::SetItemData(std::vector<ItemData> itemData) {
    _itemData = std::move(itemData);
}

// The enum number is part of the stored name, so number 2 ends in "_2"; renumbering the enum would
// detach counts already stored.
std::string ZundLedger::GetNonConsumableSaveKey(Zund::NonConsumable nonConsumable) {
    return std::string(kNonConsumableCount) + "_" + std::to_string(static_cast<int>(nonConsumable));
}

bool ZundLedger::IsHaveNonConsumable(Zund::NonConsumable nonConsumable) {
    return GetHaveCountNonConsumable(nonConsumable) > 0;
}

int ZundLedger::GetHaveCountNonConsumable(Zund::NonConsumable nonConsumable) {
    return engine::Preferences::Instance().GetInt(GetNonConsumableSaveKey(nonConsumable), 0);
}

// Stores a count and not a flag: val replaces the old number, and anything above 0 counts as
// owned.
void ZundLedger::SetIsHaveNonConsumable(Zund::NonConsumable nonConsumable, int val) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(GetNonConsumableSaveKey(nonConsumable), val);
    prefs.Save();
}

void ZundLedger::AddHaveNonConsumable(Zund::NonConsumable nonConsumable, int addVal) {
    SetIsHaveNonConsumable(nonConsumable, GetHaveCountNonConsumable(nonConsumable) + addVal);
}

bool ZundLedger::IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce purchaseOnlyOnce) {
    return SaveManager::Instance().GetInt(
               SaveKey::SaveFileName::player,
               SaveKey::GetSaveKey(SaveKey::Common::ShopIsHavePurchaseOnceOnly,
                                   std::vector<int>{static_cast<int>(purchaseOnlyOnce)}),
               0) > 0;
}

void ZundLedger::SetIsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce purchaseOnlyOnce, int val) {
    SaveManager::Instance()
        .SetInt(SaveKey::SaveFileName::player,
                SaveKey::GetSaveKey(SaveKey::Common::ShopIsHavePurchaseOnceOnly,
                                    std::vector<int>{static_cast<int>(purchaseOnlyOnce)}),
                val)
        .Save();
}

// Compares the days as text for equality, not order, so a stored day must have the form
// GetNowDay(false) gives. With no purchase saved, the default day stands in and differs from
// today, which allows buying.
bool ZundLedger::CanBuyPurchaseOnceOnlyDay(Zund::PurchaseOnlyOnceDay purchaseOnlyOnceDay) {
    const std::string day = SaveManager::Instance().GetString(
        SaveKey::SaveFileName::player,
        SaveKey::GetSaveKey(SaveKey::Common::LastBuyDatePurchaseOnceOnlyDay,
                            std::vector<int>{static_cast<int>(purchaseOnlyOnceDay)}),
        "2019-01-01");
    return day != DateTimeServer::GetNowDay(false);
}

// An empty date records today; a given one is stored unchanged, so its form must match the
// comparison in CanBuyPurchaseOnceOnlyDay.
void ZundLedger::SetLastBuyPurchaseOnceOnlyDay(Zund::PurchaseOnlyOnceDay purchaseOnlyOnceDay,
                                               const std::string& date) {
    SaveManager::Instance()
        .SetString(SaveKey::SaveFileName::player,
                   SaveKey::GetSaveKey(SaveKey::Common::LastBuyDatePurchaseOnceOnlyDay,
                                       std::vector<int>{static_cast<int>(purchaseOnlyOnceDay)}),
                   date.empty() ? DateTimeServer::GetNowDay(false) : date)
        .Save();
}

// The paid flag settles it at once; otherwise one owned non-consumable is enough, which reads the
// preferences member by member until one is found.
bool ZundLedger::IsPaidUser() const {
    if (paidUser_) {
        return true;
    }
    for (const EnumMember& m : EnumMembers(Zund::NonConsumable{})) {
        if (IsHaveNonConsumable(static_cast<Zund::NonConsumable>(m.value))) {
            return true;
        }
    }
    return false;
}

} // namespace game
