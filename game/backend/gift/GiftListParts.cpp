/*
 * Builds the rows of the gift box and passes a tap on a row's receive button to the box. A creator
 * function instantiates a template, then Init or InitLocal looks the gift up, writes its texts and
 * hooks the button last. When the lookup fails the row is destroyed and the caller gets null. A
 * backend row is known by giftID, a local one by primaryKey with isLocal set, and the tap hands
 * all three to ReceiveOne, which decides what happens.
 */
#include "game/backend/gift/GiftListParts.h"

#include "game/backend/ZundManager.h"
#include "game/backend/gift/GiftDialog.h"
#include "game/backend/gift/GiftManager.h"
#include "game/backend/gift/ZundGifts.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"

namespace game {

namespace {

// Gives 0 for a missing field or one that is not an integer, so a badly formed gift still makes a
// row instead of throwing. A node that is not an object also gives 0, as find returns end for it.
int IntOf(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string TextOf(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Count(int count) {
    return engine::NumberFormat::Format(std::int64_t{count}, "#,0");
}

// The name of a content: its point's when it is a point, else its item's.
std::string ContentName(int pointID, int itemID) {
    ZundManager& client = *ZundManager::Instance();
    // A point id of 0 marks the content as an item, which is also how AddLocalGiftItem stores its
    // records.
    return pointID != 0 ? client.GetPointName(pointID) : client.GetItemName(itemID);
}

} // namespace

void GiftListParts::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnReceive", _btnReceive);
    b.Bind("_txtTitle", _txtTitle);
    b.Bind("_txtReason", _txtReason);
    b.Bind("_txtLimit", _txtLimit);
    b.Bind("_txtItemCount", _txtItemCount);
}

void GiftListParts::Bind(GiftDialog* box) {
    if (!_btnReceive) {
        return;
    }
    // The listener can outlive the box, so it holds a handle and tests it at the tap; with the box
    // gone the tap does nothing.
    engine::Handle<GiftDialog> owner(box);
    engine::Handle<engine::Button> button = _btnReceive;
    _btnReceive->OnClick().AddListener(*this, [this, owner, button] {
        if (owner) {
            owner->ReceiveOne(giftID, primaryKey, isLocal, button.Get());
        }
    });
}

bool GiftListParts::Init(int id, GiftDialog* box) {
    giftID = id;
    std::optional<nlohmann::json> gift = ZundGifts::GetGiftInfo(id);
    if (!gift) {
        return false;
    }
    if (_txtLimit) {
        _txtLimit->SetText(TextOf(*gift, "end_datetime"));
    }
    if (_txtReason) {
        _txtReason->SetText(TextOf(*gift, "name"));
    }
    auto contents = gift->find("GiftContent");
    // Without contents the title and count keep what the template shows, but the row is still made
    // and can be received.
    if (contents != gift->end() && contents->is_array() && !contents->empty()) {
        // Of several contents the last one is shown.
        const nlohmann::json& last = contents->back();
        // With contents of 5 and then 3 pieces, the row shows the name of the second and "x3".
        const int count = IntOf(last, "count");
        // The catalogue's name first; the backend's own text where the catalogue has none.
        std::string name = ContentName(IntOf(last, "point_id"), IntOf(last, "gift_item_id"));
        if (name.empty()) {
            name = TextOf(last, "item_name");
        }
        if (_txtTitle) {
            _txtTitle->SetText(name + " x " + Count(count));
        }
        if (_txtItemCount) {
            _txtItemCount->SetText("x" + Count(count));
        }
    }
    Bind(box);
    return true;
}

bool GiftListParts::InitLocal(const std::string& key, GiftDialog* box) {
    // Set before the lookup because the button listener reads these members at the tap, not when
    // it is added.
    isLocal = true;
    primaryKey = key;
    std::optional<nlohmann::json> gift = GiftManager::GetLocalGift(key);
    if (!gift) {
        return false;
    }
    const int count = IntOf(*gift, "count");
    if (_txtTitle) {
        _txtTitle->SetText(ContentName(IntOf(*gift, "pointID"), IntOf(*gift, "giftItemID")) + " x " +
                           std::to_string(count));
    }
    if (_txtLimit) {
        // No limit is read from a local record, so the row shows a fixed word for "none".
        _txtLimit->SetText("なし");
    }
    if (_txtReason) {
        _txtReason->SetText(TextOf(*gift, "title"));
    }
    if (_txtItemCount) {
        _txtItemCount->SetText("x" + Count(count));
    }
    Bind(box);
    return true;
}

GiftListParts* GiftListPartsCreator::CreateParts(int giftID, engine::GameObject* parent, GiftDialog* box) {
    engine::GameObject* row = engine::Templates::Instantiate(GiftListParts::kTemplate, parent);
    auto* parts = row ? row->GetComponent<GiftListParts>() : nullptr;
    if (parts && !parts->Init(giftID, box)) {
        engine::Destroy(row);
        return nullptr;
    }
    return parts;
}

GiftListParts* GiftListPartsCreator::CreateLocalParts(const std::string& primaryKey,
                                                      engine::GameObject* parent, GiftDialog* box) {
    engine::GameObject* row = engine::Templates::Instantiate(GiftListParts::kLocalTemplate, parent);
    auto* parts = row ? row->GetComponent<GiftListParts>() : nullptr;
    if (parts && !parts->InitLocal(primaryKey, box)) {
        engine::Destroy(row);
        return nullptr;
    }
    return parts;
}

} // namespace game
