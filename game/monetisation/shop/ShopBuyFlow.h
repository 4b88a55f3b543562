#pragma once

#include "game/monetisation/shop/ShopProduct.h"

#include <functional>

namespace game {

// The buy road shared by every shop card: the day check, the card's own
// check, the busy overlay, the backend's status check, the platform store's
// payment and then the grant of the product into the item ledger. One busy
// overlay is shown per buy and removed exactly once, whatever the outcome.
class ShopBuyFlow {
public:
    // Posted after each permanent unlock is set, and when a grant finished.
    static constexpr const char* kNonConsumableComplete = "OnShopBuyNonConsumableComplete";
    static constexpr const char* kBuyComplete = "OnShopBuyComplete";

    enum class Start {
        Started,        // the overlay is up; the rest follows
        DateChanged,    // the date-change dialog opened instead
        SaleEnded,      // a sale-only product after its sale: refused
        UnknownProduct, // no such product in the catalogue
        CannotGrant     // error dialog: no game record or no point kind to record
    };

    struct Request {
        int catalogueIndex = -1;
        bool saleOnly = false;
        // Runs once the payment was approved, before the grant's notifications.
        std::function<void()> onPending;
    };

    // The overlay the flow shows and removes; the general busy overlay by default.
    struct BusyOverlay {
        std::function<void()> show;
        std::function<void()> remove;
    };
    static void SetBusyOverlay(BusyOverlay overlay);
    static void ResetBusyOverlay();

    static Start Buy(const Request& request);
    // Grants the product at once (after an approved payment). finished runs
    // when the grant is complete, right before "OnShopBuyComplete".
    static void Grant(int catalogueIndex, const ShopProduct& product, std::function<void()> finished);

private:
    static bool CanRecordPoints(const ShopProduct& product);
    static void Purchase(const Request& request, const ShopProduct& product, std::function<void()> remove);
};

} // namespace game
