/*
 * Runs the card of a limited-time box: a countdown to the sale's end, a comparison with the price
 * of the parts, and a button that follows the sale and what the player owns. Init reads the sale
 * end and the product once, and later redraws work from those copies. Update refreshes only the
 * time text, while ApplyButtonState handles the button and labels on enable and after completion
 * messages. A purchase is marked in _buyActionProductInfo when pending, and the dialog opens on
 * kNonConsumableComplete, which must come before kBuyComplete because the latter just drops the
 * mark.
 */
#include "game/monetisation/shop/ShopItemNonConsumableTimeSaleContent.h"

#include "game/monetisation/shop/ShopBuyFlow.h"
#include "game/monetisation/shop/ShopCardRules.h"
#include "game/monetisation/shop/ShopCardView.h"
#include "game/monetisation/shop/ShopCatalogue.h"
#include "game/monetisation/shop/ShopCompletionDialog.h"
#include "game/monetisation/shop/ShopPriceText.h"

#include "game/backend/ZundManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/EnumNames.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kPurchaseOnlyOnce = "ZundPurchaseOnlyOnce";
constexpr const char* kNonConsumable = "ZundNonConsumable";

// Switches the component's whole object, not just the component. A null component is skipped, so a
// label that is not bound does no harm.
void SetActive(engine::Component* component, bool active) {
    if (component) {
        component->GetGameObject()->SetActive(active);
    }
}

} // namespace

ShopItemNonConsumableTimeSaleContent*
ShopItemNonConsumableTimeSaleContent::Create(const nlohmann::ordered_json& info, engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    auto* card = object ? object->GetComponent<ShopItemNonConsumableTimeSaleContent>() : nullptr;
    if (card) {
        card->Init(info);
    }
    return card;
}

void ShopItemNonConsumableTimeSaleContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_txtHeaderTitle", _txtHeaderTitle);
    binder.Bind("_imgProduct", _imgProduct);
    binder.Bind("_txtDescription", _txtDescription);
    binder.Bind("_baseBtnBuy", _baseBtnBuy);
    binder.Bind("_txtPrice", _txtPrice);
    binder.Bind("_txtSamePrice", _txtSamePrice);
    binder.Bind("_txtHaved", _txtHaved);
    binder.Bind("_txtRemainingTime", _txtRemainingTime);
    binder.Bind("_imgPop", _imgPop);
}

// Takes the first id only, or -1 when the entry lists none; this card has no upgrade steps to
// choose between.
int ShopItemNonConsumableTimeSaleContent::CatalogueIndex() const {
    const std::vector<int> ids = ShopCardView::CatalogueIds(_info, "IAPCatalogIDs");
    return ids.empty() ? -1 : ids[0];
}

void ShopItemNonConsumableTimeSaleContent::Init(const nlohmann::ordered_json& info) {
    _info = info;
    initialised_ = true;
    // The countdown measures against this copy, so a sale end that changes later is not seen until
    // Init runs again.
    _timeSaleEnd = CommonManager::GetTimeSaleEndDateTime();
    // The entry's title is a format whose {0} becomes the end time, such as "12/31 23:59:59".
    ShopCardView::SetText(_txtHeaderTitle.Get(), engine::Format(info.value("Title", std::string()),
                                                                _timeSaleEnd.ToString("MM/dd HH:mm:ss")));
    ShopCardView::SetPicture(_imgProduct.Get(), info.value("FileName", std::string()), false);
    // ApplyButtonState does not look the product up again, so this has to come before the call at
    // the end of Init.
    _productInfo = ShopCatalogue::Current().Find(CatalogueIndex());
    _targetNonConsumable = EnumFromName<Zund::NonConsumable>(info.value("Enum", std::string()));
    // Without a list of parts or a product the label keeps the template's text. A box at "NT$300"
    // with parts summing to 450 shows "NT$450".
    if (info.contains("BoxProductIAPCatalogIDs") && _productInfo) {
        const double parts =
            ShopCatalogue::Current().PriceSum(ShopCardView::CatalogueIds(info, "BoxProductIAPCatalogIDs"));
        ShopCardView::SetText(_txtSamePrice.Get(), ShopPriceText::SamePrice(_productInfo->priceText, parts));
    }
    // Stands in until the first Update, which puts the real time there.
    ShopCardView::SetText(_txtRemainingTime.Get(), engine::Format("剩下{0}小時", "--"));
    ShopCardView::Observe(*this, {ShopBuyFlow::kBuyComplete, ShopBuyFlow::kNonConsumableComplete});
    RegisterMessage(ShopBuyFlow::kNonConsumableComplete, [this] { OnNonConsumableComplete(); });
    // Opens no dialog: the box's own comes with the unlock message. Clearing the mark here keeps a
    // purchase that unlocked nothing from claiming a later unlock.
    RegisterMessage(ShopBuyFlow::kBuyComplete, [this] {
        ApplyButtonState();
        _buyActionProductInfo.reset();
    });
    if (BaseButton* button = _baseBtnBuy.Get()) {
        button->OnClick([this] { Buy(); }, 100);
    }
    ApplyButtonState();
}

void ShopItemNonConsumableTimeSaleContent::OnEnable() {
    // Before Init, _info is a null JSON value and reading it with value() would throw.
    if (initialised_) {
        ApplyButtonState();
    }
}

void ShopItemNonConsumableTimeSaleContent::Update() {
    // timeleft starts at 0, so the first frame refreshes at once.
    timeleft -= engine::Time::Current().deltaTime;
    if (timeleft > 0.0f) {
        return;
    }
    // Set back to a full second, not topped up, so a long frame causes one refresh and no catching
    // up. The lateness does not build up in the text, which is computed from the clock each time.
    timeleft = 1.0f;
    RefreshRemainingTime();
}

void ShopItemNonConsumableTimeSaleContent::RefreshRemainingTime() {
    // Once the sale is over the difference is negative and is held at 0. The upper bound of 1 <<
    // 30 seconds, about 34 years, keeps the cast to int from overflowing for a far-off end date.
    const std::int64_t left =
        std::max<std::int64_t>(0, _timeSaleEnd.SecondsSince(DateTimeServer::GetNowTime()));
    ShopCardView::SetText(_txtRemainingTime.Get(), ShopCardRules::RemainingTime(static_cast<int>(
                                                       std::min<std::int64_t>(left, 1 << 30))));
}

void ShopItemNonConsumableTimeSaleContent::ApplyButtonState() {
    const std::string type = _info.value("PurchaseType", std::string());
    bool on = false;
    if (type == kPurchaseOnlyOnce) {
        on = !ZundManager::IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet);
    } else if (type == kNonConsumable && _targetNonConsumable == Zund::NonConsumable::TimeSaleLimitedBox) {
        on = ShopCardRules::TimeSaleBoxOn();
        // The parts' price and _imgPop follow the sale state alone, not whether the catalogue has
        // the product.
        SetActive(_txtSamePrice.Get(), on);
        SetActive(_imgPop.Get(), on);
        ShopCardView::SetText(_txtDescription.Get(), _info.value("Description", std::string()));
    } else {
        return;
    }
    buyable_ = on && _productInfo.has_value();
    if (engine::Button* b = _baseBtnBuy ? _baseBtnBuy->GetButton() : nullptr) {
        b->SetInteractable(buyable_);
    }
    // The price and _txtHaved take turns: both follow buyable_, in opposite senses, so one of them
    // has to be switched whenever the other is.
    SetActive(_txtPrice.Get(), buyable_);
    ShopCardView::SetText(_txtPrice.Get(), _productInfo ? _productInfo->priceText : "");
    SetActive(_txtHaved.Get(), !buyable_);
    // Borrows the shared helper for the text of _txtHaved in the not-buyable state. No button is
    // passed, as it was already set above.
    ShopCardView::SetBuyButton(nullptr, _txtHaved.Get(), false, "");
}

void ShopItemNonConsumableTimeSaleContent::Buy() {
    ShopBuyFlow::Request request;
    request.catalogueIndex = CatalogueIndex();
    request.saleOnly = _info.value("TimeSaleLimited", false);
    // A handle, not this, because the card may be destroyed before the purchase becomes pending.
    engine::Handle<ShopItemNonConsumableTimeSaleContent> self(this);
    request.onPending = [self] {
        if (ShopItemNonConsumableTimeSaleContent* card = self.Get()) {
            card->_buyActionProductInfo = card->_info;
        }
    };
    if (ShopBuyFlow::Buy(request) == ShopBuyFlow::Start::SaleEnded) {
        engine::Destroy(GetGameObject());
    }
}

void ShopItemNonConsumableTimeSaleContent::OnNonConsumableComplete() {
    ApplyButtonState();
    // The mark is kept on this early return; the kBuyComplete handler clears it. An empty target
    // also counts as unequal here.
    if (!_buyActionProductInfo || _targetNonConsumable != Zund::NonConsumable::TimeSaleLimitedBox ||
        !_productInfo) {
        return;
    }
    _buyActionProductInfo.reset();
    ZundManager* zund = ZundManager::Instance();
    const int candy = zund->GetItemCount(Zund::Item::Candy);
    const int hints = zund->GetItemCount(Zund::Item::HintGlasses);
    // The counts before the grant are worked back from those after it: 12 hints now with 5 granted
    // give 7 before. The grant must already be in the counts.
    ShopCompletionDialog::TimeSaleSet(candy - _productInfo->ItemCount(Zund::Item::Candy), candy,
                                      hints - _productInfo->ItemCount(Zund::Item::HintGlasses), hints);
}

} // namespace game
