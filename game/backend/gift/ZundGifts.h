#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace game {

// The backend's gifts of this user: the list the client keeps from every
// reply that carries one, the fetch and the receive. A receive grants the
// received items here, on the reply, so nothing depends on a gift box
// still being open when the reply arrives.
class ZundGifts {
public:
    using ZundDelegate = std::function<void()>;

    static void GetGifts(ZundDelegate func, bool DebugMode);
    static void ReceiveGift(ZundDelegate func, bool DebugMode, bool allReceive, int giftID);
    // The gift of the client's list with that "id"; none when there is none.
    static std::optional<nlohmann::json> GetGiftInfo(int targetGiftID);
    static bool CanGiftReceiveRequest();

    // The gifts of the last successful receive ("received_gifts").
    static const std::optional<nlohmann::json>& ReceivedGifts();
    static void ClearReceivedGifts();
    // Whether the last receive asked for all gifts.
    static bool GiftAllReceived();
    // The item contents of received gifts added to the item counts; point
    // contents are the backend's own and are left alone.
    static void GrantItems(const nlohmann::json& receivedGifts);
    // Forgets what the last receive left (tests, resets).
    static void Reset();
};

} // namespace game
