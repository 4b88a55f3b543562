#pragma once

#include "game/backend/Zund.h"
#include "game/backend/gift/LocalGiftRecord.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game {

// The local gift store: gifts kept on this device (the debug tools add
// them) and received here, items into the item counts, points through a
// point add. The records live in the player save file as one text.
class GiftManager : public engine::Singleton<GiftManager> {
public:
    static constexpr int kGiftReceivedDialog = 7;
    static constexpr int kGiftAllReceivedDialog = 8;
    static constexpr float kConnectingPollSeconds = 0.5f;

    static void AddLocalGiftPoint(Zund::Point enumNo, int count, const std::string& primaryKey, int reason,
                                  const std::string& title, const std::string& dateTime);
    static void AddLocalGiftItem(Zund::Item enumNo, int count, const std::string& primaryKey, int reason,
                                 const std::string& title, const std::string& dateTime);
    // Appends a record and saves the player file.
    static void AddLocalGift(const std::string& pointKey, int giftItemID, int count,
                             const std::string& primaryKey, int reason, const std::string& title,
                             const std::string& dateTime);
    static nlohmann::json GetLocalGifts();
    static std::optional<nlohmann::json> GetLocalGift(const std::string& primaryKey);
    static int GetTotalGiftCount();
    // Receives every record with that key; a point record that cannot be
    // handed to a point add yet stays in the store.
    static void ReceiveLocalGiftRequest(const std::string& primaryKey, bool saving);
    // Grants one record's content; false when it cannot be granted now.
    static bool ReceiveLocalGift(int pointID, int giftItemID, int count, int reason);
    static void ReceiveAllLocalGiftRequest();
    engine::Coroutine ReceiveAllLocalGiftRequests();

private:
    static std::string StoreText();
    static void SetStoreText(const std::string& text);
};

} // namespace game
