/*
 * Shows a once-only or permanent product as a card whose button follows what the player already
 * owns, and sees its purchase through to a dialog. Init stores the entry and registers the
 * handlers, and ApplyButtonState redraws the card then, on each later enable and after each
 * completion message. Buy marks the card through _buyActionProductInfo once the purchase is
 * pending. Unlocks are finished by OnNonConsumableComplete, once-only products by OnBuyComplete,
 * and whichever handles the mark first clears it, so the unlock message has to arrive before
 * kBuyComplete.
 */
#include "game/monetisation/shop/ShopItemNonConsumableContent.h"

#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopCardRules.h"
#include "game/monetisation/shop/ShopCardView.h"
#include "game/monetisation/shop/ShopCatalogue.h"
#include "game/monetisation/shop/ShopCompletionDialog.h"

#include "game/backend/ZundManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/EnumNames.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"

namespace game {
namespace {

constexpr const char* kPurchaseOnlyOnce = "ZundPurchaseOnlyOnce";
constexpr const char* kNonConsumable = "ZundNonConsumable";

} // namespace

ShopItemNonConsumableContent* ShopItemNonConsumableContent::Create(const nlohmann::ordered_json& info,
                                                                   engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    auto* card = object ? object->GetComponent<ShopItemNonConsumableContent>() : nullptr;
    if (card) {
        card->Init(info);
    }
    return card;
}

void ShopItemNonConsumableContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_txtHeaderTitle", _txtHeaderTitle);
    binder.Bind("_imgProduct", _imgProduct);
    binder.Bind("_txtDescription", _txtDescription);
    binder.Bind("_baseBtnBuy", _baseBtnBuy);
    binder.Bind("_txtPrice", _txtPrice);
}

// Picks the entry's product id by _iapCatalogIndex, held within the list: with two ids, an index
// of 5 gives the second and -1 the first. An empty list gives -1.
int ShopItemNonConsumableContent::CatalogueIndex() const {
    const std::vector<int> ids = ShopCardView::CatalogueIds(_info, "IAPCatalogIDs");
    if (ids.empty()) {
        return -1;
    }
    return ids[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, _iapCatalogIndex)),
                                     ids.size() - 1)];
}

void ShopItemNonConsumableContent::Init(const nlohmann::ordered_json& info) {
    _info = info;
    initialised_ = true;
    ShopCardView::SetText(_txtHeaderTitle.Get(), info.value("Title", std::string()));
    ShopCardView::SetPicture(_imgProduct.Get(), info.value("FileName", std::string()), false);
    // Stays empty when the name is no known unlock. It must be set before ApplyButtonState below,
    // which chooses the card's state by it.
    _targetNonConsumable = EnumFromName<Zund::NonConsumable>(info.value("Enum", std::string()));
    ShopCardView::Observe(*this, {ShopBuyFlow::kBuyComplete, ShopBuyFlow::kNonConsumableComplete});
    RegisterMessage(ShopBuyFlow::kNonConsumableComplete, [this] { OnNonConsumableComplete(); });
    RegisterMessage(ShopBuyFlow::kBuyComplete, [this] { OnBuyComplete(); });
    if (BaseButton* button = _baseBtnBuy.Get()) {
        button->OnClick([this] { Buy(); }, 100);
    }
    ApplyButtonState();
}

void ShopItemNonConsumableContent::OnEnable() {
    // Enabling can come before Init, while _info is still a null JSON value, on which value()
    // throws.
    if (initialised_) {
        ApplyButtonState();
    }
}

void ShopItemNonConsumableContent::SetButton(bool on) {
    // Looked up on every call because CatalogueIndex moves with _iapCatalogIndex; a caller that
    // changes the index must do so before calling this.
    _productInfo = ShopCatalogue::Current().Find(CatalogueIndex());
    // A product missing from the catalogue keeps the button off even when the player's state would
    // allow the purchase.
    buyable_ = on && _productInfo.has_value();
    ShopCardView::SetBuyButton(_baseBtnBuy.Get(), _txtPrice.Get(), buyable_,
                               _productInfo ? _productInfo->priceText : "");
}

void ShopItemNonConsumableContent::ApplyButtonState() {
    const std::string type = _info.value("PurchaseType", std::string());
    const std::string description = _info.value("Description", std::string());
    if (type == kPurchaseOnlyOnce) {
        const bool owned = ZundManager::IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet);
        _currentCount = owned ? 1 : 0;
        ShopCardView::SetText(_txtDescription.Get(), description);
        SetButton(!owned);
        return;
    }
    ShopCardView::SetText(_txtDescription.Get(), description);
    // An entry whose Enum is not a known unlock also ends here, so the switch below can
    // dereference the optional.
    if (type != kNonConsumable || !_targetNonConsumable) {
        // Any other product: the button stays as the template has it.
        _productInfo = ShopCatalogue::Current().Find(CatalogueIndex());
        return;
    }
    switch (*_targetNonConsumable) {
    case Zund::NonConsumable::HeartLimitUp: {
        const ShopCardRules::HeartLimitState state = ShopCardRules::HeartLimit();
        // The element selects which of the entry's products is on offer, so it is set before
        // SetButton looks up the product and its price.
        _iapCatalogIndex = state.catalogueElement;
        _currentCount = state.owned;
        // The description takes the upgrades owned as {0} and those left of two as {1}: with one
        // owned, both are 1.
        ShopCardView::SetText(_txtDescription.Get(),
                              engine::Format(description, state.owned, 2 - state.owned));
        SetButton(state.buttonOn);
        break;
    }
    case Zund::NonConsumable::AdDelete:
        _currentCount = ZundManager::GetHaveCountNonConsumable(Zund::NonConsumable::AdDelete);
        SetButton(_currentCount != 1);
        break;
    case Zund::NonConsumable::TimeSaleLimitedBox:
        SetButton(ShopCardRules::TimeSaleBoxOn());
        break;
    default:
        _productInfo = ShopCatalogue::Current().Find(CatalogueIndex());
        break;
    }
}

void ShopItemNonConsumableContent::Buy() {
    ShopBuyFlow::Request request;
    request.catalogueIndex = CatalogueIndex();
    request.saleOnly = _info.value("TimeSaleLimited", false);
    engine::Handle<ShopItemNonConsumableContent> self(this);
    // Runs once the purchase is pending. The copied entry marks this card as the one that started
    // it, and the handle covers a card destroyed in the meantime.
    request.onPending = [self] {
        if (ShopItemNonConsumableContent* card = self.Get()) {
            card->_buyActionProductInfo = card->_info;
        }
    };
    if (ShopBuyFlow::Buy(request) == ShopBuyFlow::Start::SaleEnded) {
        engine::Destroy(GetGameObject());
    }
}

void ShopItemNonConsumableContent::OnNonConsumableComplete() {
    // Redrawn before the check, since a grant started elsewhere can change what this card may
    // sell.
    ApplyButtonState();
    if (!_buyActionProductInfo || !_targetNonConsumable) {
        return;
    }
    switch (*_targetNonConsumable) {
    case Zund::NonConsumable::HeartLimitUp:
    case Zund::NonConsumable::HeartLimitUp2:
    case Zund::NonConsumable::TimeSaleLimitedBox:
        ShopCompletionDialog::HeartLimitUp();
        break;
    case Zund::NonConsumable::AdDelete:
        ShopCompletionDialog::AdDelete();
        break;
    default:
        break;
    }
    // Cleared for unlocks without a dialog as well. Otherwise the kBuyComplete that follows would
    // take this purchase for a once-only product and open the beginner set's dialog.
    _buyActionProductInfo.reset();
}

void ShopItemNonConsumableContent::OnBuyComplete() {
    ApplyButtonState();
    if (!_buyActionProductInfo) {
        return;
    }
    // Still pending: a once-only product, which posts no unlock.
    _buyActionProductInfo.reset();
    if (!_productInfo) {
        return;
    }
    ZundManager* zund = ZundManager::Instance();
    const int candy = zund->GetItemCount(Zund::Item::Candy);
    const int hints = zund->GetItemCount(Zund::Item::HintGlasses);
    // No count was kept at the tap, so the earlier one is worked back from the present one: 130
    // candies after a grant of 100 give 30 before. This needs the grant to be in the counts by the
    // time the message arrives.
    ShopCompletionDialog::BeginnerSet(candy - _productInfo->ItemCount(Zund::Item::Candy), candy,
                                      hints - _productInfo->ItemCount(Zund::Item::HintGlasses), hints);
}

} // namespace game
