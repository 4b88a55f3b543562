#pragma once

#include "game/backend/Zund.h"
#include "game/backend/ZundCatalogue.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace game {

// The point and item ledger of the backend client: the chosen server's item
// and point catalogues, the point balances of the last reply, the stored item
// counts, and the permanent and once-only purchases. The client owns one and
// answers through it (ZundManager keeps the names as a thin face); the
// balances, their loaded flag and the paid flag stay the client's.
class ZundLedger {
public:
    using ItemData = ZundItemData;
    using PointData = ZundPointData;

    static constexpr const char* kNonConsumableCount = "msdt_WdigUnL7hukGoHBjp9";

    // onMissing: a lookup met a missing catalogue entry or unloaded balances
    // (the client shows its error dialog).
    ZundLedger(const bool& pointsLoaded, const nlohmann::json& points, const bool& paidUser,
               std::function<void()> onMissing);

    ItemData GetItem(Zund::Item no) const;
    int GetItemCount(Zund::Item enmNo);
    void SetItemCount(Zund::Item enmNo, int val);
    int AddItemCount(Zund::Item enmNo, int addVal);
    int MinusItemCount(Zund::Item enmNo, int minusVal);
    Zund::Item GetEnumZundItem(int itemID) const;
    std::string GetItemName(int itemID) const;
    std::string GetItemFileName(int itemID) const;

    PointData GetPoint(Zund::Point no) const;
    // The catalogue entry of a point kind; null outside the catalogue.
    const PointData* PointAt(Zund::Point no) const;
    int GetFreePoint(Zund::Point enumNo) const;
    int GetPaidPoint(Zund::Point enumNo) const;
    int GetPointCount(Zund::Point enumNo);
    bool IsOverMaxPossession(Zund::Point enumNo);
    Zund::Point GetEnumZundPoint(int pointID) const;
    Zund::Point GetEnumZundPoint(const std::string& pointKey) const;
    std::string GetPointName(int pointID) const;
    std::string GetPointName(const std::string& pointKey) const;
    std::string GetPointKeyByPointID(int pointID) const;
    std::string GetPointFileName(int pointID) const;
    int GetPointIDByPointKey(const std::string& pointKey) const;
    void SetPointData(std::vector<PointData> pointData);
    void SetItemData(std::vector<ItemData> itemData);
    const std::vector<PointData>& PointCatalogue() const { return _pointData; }
    const std::vector<ItemData>& ItemCatalogue() const { return _itemData; }

    static std::string GetNonConsumableSaveKey(Zund::NonConsumable nonConsumable);
    static bool IsHaveNonConsumable(Zund::NonConsumable nonConsumable);
    static int GetHaveCountNonConsumable(Zund::NonConsumable nonConsumable);
    static void SetIsHaveNonConsumable(Zund::NonConsumable nonConsumable, int val);
    static void AddHaveNonConsumable(Zund::NonConsumable nonConsumable, int addVal);
    static bool IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce purchaseOnlyOnce);
    static void SetIsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce purchaseOnlyOnce, int val);
    static bool CanBuyPurchaseOnceOnlyDay(Zund::PurchaseOnlyOnceDay purchaseOnlyOnceDay);
    static void SetLastBuyPurchaseOnceOnlyDay(Zund::PurchaseOnlyOnceDay purchaseOnlyOnceDay,
                                              const std::string& date);
    bool IsPaidUser() const;

private:
    std::string ItemCountKey(Zund::Item item) const;

    const bool& pointsLoaded_;
    const nlohmann::json& points_;
    const bool& paidUser_;
    std::function<void()> onMissing_;
    std::vector<ItemData> _itemData;
    std::vector<PointData> _pointData;
};

} // namespace game
