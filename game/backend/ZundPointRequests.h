#pragma once

#include "game/backend/ZundManager.h"

#include <functional>
#include <string>

namespace game {

// The backend client's point requests: grants and uses settled with the
// backend one after another after the transfer check, logged until the
// backend confirms them and resent at the next start. The client owns one
// and keeps the names as a thin face (ZundManager::AddPoint, UsePoint, ...).
class ZundPointRequests {
public:
    using ZundDelegate = ZundManager::ZundDelegate;
    using PointGiveReason = ZundManager::PointGiveReason;
    using PointUseReason = ZundManager::PointUseReason;

    explicit ZundPointRequests(ZundManager& client);

    void AddPoint(ZundDelegate func, bool DebugMode, Zund::Point enumNo, int count, const std::string& itemId,
                  const std::string& buyDateKey, const std::string& receipt, float price,
                  const std::string& currencyUnit, int freeCount, PointGiveReason freeGiveReason,
                  int freeGiftID, bool checkInheritance);
    void AddFreePointCount(Zund::Point enumNo, int addVal, PointGiveReason reason, ZundDelegate onDone,
                           int giftID, bool checkInheritance);
    void UsePoint(ZundDelegate func, bool DebugMode, const std::string& pointKey, int count,
                  PointUseReason reason, const std::string& useDateKey, int freeCount);
    void MinusPointCount(Zund::Point enumNo, int minusVal, PointUseReason useReason, ZundDelegate onDone);
    // Resends the first pending point add (one per start).
    void ReRequestCheck2();
    // The "params" texts of the two point requests.
    static std::string AddPointParams(const std::string& pointKey, int count, const std::string& itemId,
                                      const std::string& dateKey, const std::string& receipt, float price,
                                      const std::string& currencyUnit, int freeCount, int giveReason,
                                      int giftId);
    static std::string UsePointParams(const std::string& pointKey, int count, const std::string& dateKey,
                                      int reason, int freeCount);

private:
    // A point request runs after the transfer check, and only for a player with a user key.
    void AfterInheritanceCheck(bool check, bool autoClose, std::function<void()> send);
    void SendAddPoint(ZundDelegate func, bool DebugMode, const std::string& pointKey, int count,
                      const std::string& itemId, const std::string& dateKey, const std::string& receipt,
                      float price, const std::string& currencyUnit, int freeCount, int giveReason, int giftId,
                      bool isResend, std::function<void()> onConfirmed);

    ZundManager& client_;
};

} // namespace game
