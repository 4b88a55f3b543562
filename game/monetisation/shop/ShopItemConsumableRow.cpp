/*
 * Builds one size row of a multi-size item from its JSON entry and its catalogue product, then
 * carries a tap through ShopBuyFlow to the completion dialog. Buy starts the purchase, its pending
 * callback stores the entry in _buyActionProductInfo, and the kBuyComplete message ends it in
 * OnBuyComplete. The message is not addressed to one row, so that stored entry is what tells the
 * row that was tapped from its neighbours. _currentCount holds the item count from before the
 * grant until the dialog needs it.
 */
#include "game/monetisation/shop/ShopItemConsumableRow.h"

#include "game/monetisation/shop/ShopBuyFlow.h"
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
#include "engine/util/Log.h"

namespace game {

ShopItemConsumableRow* ShopItemConsumableRow::Create(const nlohmann::ordered_json& info, int iapCatalogID,
                                                     engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    auto* row = object ? object->GetComponent<ShopItemConsumableRow>() : nullptr;
    // A refused entry has already been instantiated under parent, so the object has to go at once
    // or the list would keep a blank row.
    if (!row || !row->Init(info, iapCatalogID)) {
        if (object) {
            engine::DestroyImmediate(object);
        }
        return nullptr;
    }
    return row;
}

void ShopItemConsumableRow::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgProduct", _imgProduct);
    binder.Bind("_txtTitle", _txtTitle);
    binder.Bind("_baseBtnBuy", _baseBtnBuy);
    binder.Bind("_txtPrice", _txtPrice);
}

bool ShopItemConsumableRow::Init(const nlohmann::ordered_json& info, int iapCatalogID) {
    const std::string target = info.value("Enum", std::string());
    const std::optional<Zund::Item> item = EnumFromName<Zund::Item>(target);
    // The check comes before any field is set or message registered, so a refused row has nothing
    // to undo.
    if (!item || *item == Zund::Item::None) {
        engine::Log::Warning("Shop: the row's item \"" + target + "\" is not an item; left out");
        return false;
    }
    info_ = info;
    catalogueIndex_ = iapCatalogID;
    _targetItem = *item;
    const std::optional<ShopProduct> product = ShopCatalogue::Current().Find(iapCatalogID);
    // A product missing from the catalogue does not refuse the row: it is drawn with a count of 0,
    // an empty price and the button off.
    _addCount = product ? product->ItemCount(_targetItem) : 0;
    ShopCardView::SetPicture(_imgProduct.Get(), info.value("FileName", std::string()), false);
    ShopCardView::SetText(_txtTitle.Get(),
                          engine::Format(info.value("RowTitleFormat", std::string("{0}")), _addCount));
    ShopCardView::SetBuyButton(_baseBtnBuy.Get(), _txtPrice.Get(), product.has_value(),
                               product ? product->priceText : "");
    _currentCount = ZundManager::Instance()->GetItemCount(_targetItem);
    ShopCardView::Observe(*this, {ShopBuyFlow::kBuyComplete});
    RegisterMessage(ShopBuyFlow::kBuyComplete, [this] { OnBuyComplete(); });
    if (BaseButton* button = _baseBtnBuy.Get()) {
        button->OnClick([this] { Buy(); }, 100);
    }
    return true;
}

void ShopItemConsumableRow::Buy() {
    // Read again at the tap, since the player may have gained or spent items since Init. With 3
    // held and a grant of 5, the dialog gets 3 and 8.
    _currentCount = ZundManager::Instance()->GetItemCount(_targetItem);
    ShopBuyFlow::Request request;
    request.catalogueIndex = catalogueIndex_;
    request.saleOnly = info_.value("TimeSaleLimited", false);
    // The callback may outlive the row, so it holds a handle and checks it instead of capturing
    // this.
    engine::Handle<ShopItemConsumableRow> self(this);
    request.onPending = [self] {
        if (ShopItemConsumableRow* row = self.Get()) {
            row->_buyActionProductInfo = row->info_;
        }
    };
    if (ShopBuyFlow::Buy(request) == ShopBuyFlow::Start::SaleEnded) {
        engine::Destroy(GetGameObject());
    }
}

void ShopItemConsumableRow::OnBuyComplete() {
    const int before = _currentCount;
    // Rows that did not start the purchase refresh their count too, then leave below without a
    // dialog.
    _currentCount = ZundManager::Instance()->GetItemCount(_targetItem);
    if (!_buyActionProductInfo) {
        return;
    }
    const nlohmann::ordered_json& info = *_buyActionProductInfo;
    const std::string title = _txtTitle ? _txtTitle->GetText() : std::string();
    ShopCompletionDialog::Consumables(title, info.value("FileName", std::string()),
                                      info.value("Description", std::string()), before, _currentCount);
    // Cleared last, because info refers into it. Left set, it would make this row open a dialog
    // for another row's next grant.
    _buyActionProductInfo.reset();
}

} // namespace game
