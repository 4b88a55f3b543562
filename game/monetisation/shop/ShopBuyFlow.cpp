/*
 * Runs one shop purchase as a chain of callbacks. Buy makes its refusals before anything is
 * charged, then shows the overlay and hands over to the backend check; Purchase asks the platform
 * store, and Grant writes items, unlocks and points through ZundManager and posts the completion
 * notifications. The steps share what the callbacks capture: the request, a copy of the product
 * and one remove function for the overlay. The overlay functions themselves are a replaceable
 * static that outlives the buys.
 */
#include "game/monetisation/shop/ShopBuyFlow.h"

#include "game/monetisation/AnalyticsConst.h"
#include "game/monetisation/AnalyzeSendManager.h"
#include "game/monetisation/shop/ShopCatalogue.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Connecting.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/NotificationCenter.h"

#include "platform/Services.h"

#include "engine/util/Log.h"

#include <memory>
#include <optional>

namespace game {
namespace {

ShopBuyFlow::BusyOverlay DefaultOverlay() {
    return {[] { Connecting::Show(); }, [] { Connecting::Remove(); }};
}

ShopBuyFlow::BusyOverlay& Overlay() {
    static ShopBuyFlow::BusyOverlay overlay = DefaultOverlay();
    return overlay;
}

// Removes the one overlay of a buy the first time it is asked to.
std::function<void()> OneRemove() {
    // The flag is shared because std::function copies its target: the copies held by both backend
    // callbacks, the store callback and Grant must see the same flag, or the overlay could be
    // removed twice.
    auto done = std::make_shared<bool>(false);
    return [done] {
        if (!*done) {
            *done = true;
            if (Overlay().remove) {
                Overlay().remove();
            }
        }
    };
}

// The point kind named by key; none when the catalogue has no such kind
// (the client's own lookup answers the first kind for an unknown key).
std::optional<Zund::Point> PointKind(const std::string& key) {
    const auto& kinds = ZundManager::Instance()->PointCatalogue();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The position in the catalogue is cast to the enum, so the kinds must be listed in the
        // order of Zund::Point's values. An empty key matches nothing, even a kind whose own key
        // is empty.
        if (!key.empty() && kinds[i].PointKey == key) {
            return static_cast<Zund::Point>(i);
        }
    }
    return std::nullopt;
}

void Post(const char* name) {
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, name);
}

} // namespace

void ShopBuyFlow::SetBusyOverlay(BusyOverlay overlay) {
    Overlay() = std::move(overlay);
}

void ShopBuyFlow::ResetBusyOverlay() {
    Overlay() = DefaultOverlay();
}

// Has to be asked before the payment, because Grant does not check again and falls back to
// Zund::Point::None for an unknown key. A product without points passes without a look at the
// backend.
bool ShopBuyFlow::CanRecordPoints(const ShopProduct& product) {
    if (product.paidPoints <= 0 && product.freePoints <= 0) {
        return true;
    }
    ZundManager* zund = ZundManager::Instance();
    return zund->CanPointRequest() && PointKind(product.pointKey).has_value();
}

ShopBuyFlow::Start ShopBuyFlow::Buy(const Request& request) {
    if (CommonManager::ShowDateChangeDialog()) {
        return Start::DateChanged;
    }
    if (request.saleOnly && !CommonManager::IsDuringTimeSale()) {
        engine::Log::Info("Shop: the sale of product " + std::to_string(request.catalogueIndex) +
                          " has ended");
        return Start::SaleEnded;
    }
    // Find returns a copy, which the callbacks below capture, so a reload of the settings during
    // the payment does not change what is granted.
    std::optional<ShopProduct> product = ShopCatalogue::Current().Find(request.catalogueIndex);
    if (!product) {
        engine::Log::Warning("Shop: no product " + std::to_string(request.catalogueIndex) +
                             " in the catalogue");
        return Start::UnknownProduct;
    }
    ZundManager* zund = ZundManager::Instance();
    // Without a game record the status check never answers, and a product
    // with points that cannot be recorded would be paid for and lost.
    if (!zund->HasGame() || !CanRecordPoints(*product)) {
        engine::Log::Warning("Shop: product " + product->name + " cannot be granted now");
        zund->ShowZundErrorDialog();
        return Start::CannotGrant;
    }
    if (Overlay().show) {
        Overlay().show();
    }
    std::function<void()> remove = OneRemove();
    zund->IsMaintenanceServer([request, product = *product, remove] { Purchase(request, product, remove); },
                              [remove] { remove(); });
    return Start::Started;
}

void ShopBuyFlow::Purchase(const Request& request, const ShopProduct& product, std::function<void()> remove) {
    platform::Services::Store().Purchase(
        product.productId, product.priceText, [request, product, remove](platform::StoreResult result) {
            if (result != platform::StoreResult::Approved) {
                engine::Log::Info("Shop: the purchase of " + product.name + " was declined");
                remove();
                return;
            }
            if (request.onPending) {
                request.onPending();
            }
            Grant(request.catalogueIndex, product, remove);
        });
}

void ShopBuyFlow::Grant(int catalogueIndex, const ShopProduct& product, std::function<void()> finished) {
    ZundManager* zund = ZundManager::Instance();
    // The order matters to observers: finished runs first, so in a buy the overlay's remove
    // function has run before kBuyComplete is posted.
    auto complete = [finished] {
        if (finished) {
            finished();
        }
        Post(kBuyComplete);
    };
    if (product.kind == ShopProduct::Kind::NonConsumable) {
        // A product that unlocks the time-sale box while the box is already owned adds neither
        // items nor unlocks a second time; its points, if it has them, and the completion below
        // still go ahead.
        const bool boxAgain = product.Unlocks(Zund::NonConsumable::TimeSaleLimitedBox) &&
                              ZundManager::IsHaveNonConsumable(Zund::NonConsumable::TimeSaleLimitedBox);
        if (!boxAgain) {
            for (const auto& [item, count] : product.items) {
                zund->AddItemCount(item, count);
            }
            for (Zund::NonConsumable unlock : product.unlocks) {
                // The items are added before this loop, and each post follows its own unlock: with
                // two unlocks, the first post goes out before the second is set.
                ZundManager::SetIsHaveNonConsumable(unlock, 1);
                Post(kNonConsumableComplete);
            }
        }
    } else {
        for (const auto& [item, count] : product.items) {
            zund->AddItemCount(item, count);
        }
        if (product.beginnerSet) {
            ZundManager::SetIsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet, 1);
        }
    }
    if (product.paidPoints > 0 || product.freePoints > 0) {
        // complete is handed over instead of called here, so for a product with points finished
        // and kBuyComplete wait until AddPoint runs it.
        zund->AddPoint(complete, true, PointKind(product.pointKey).value_or(Zund::Point::None),
                       product.paidPoints, "", DateTimeServer::GetNowTimeStr(), product.productId,
                       static_cast<float>(product.price), product.currency, product.freePoints,
                       ZundManager::PointGiveReason::EXTRA, 0, false);
    } else {
        complete();
    }
    AnalyzeSendManager::SendPriceEvent(product.price, product.currency, std::to_string(catalogueIndex),
                                       product.KindName(), AnalyticsConst::PurchaseItemToken(catalogueIndex),
                                       "none");
}

} // namespace game
