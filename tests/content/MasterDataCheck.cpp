/*
 * Checks the quest, shop, tip and file index data after it has been parsed, adding a fault for
 * each broken rule instead of stopping at the first. The four checks are independent and can run
 * in any order, but CheckShop needs a filled Manifests, or card pictures are reported as missing.
 * A wrong outer shape, such as an object where an array belongs, ends that part early because its
 * entries cannot be walked. Faults are placed by array index, section or set number.
 */
#include "tests/content/MasterDataCheck.h"

#include <set>

namespace content_check {

namespace {

const std::string kQuestFile = "infos/Quest.json";
const std::string kShopFile = "infos/Shop.json";

// Valid catalogue indexes run from 0 to 12, so the time-sale product below is the last one.
constexpr int kCatalogueSize = 13;
constexpr int kTimeSaleBoxProduct = 12;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Checks one card. The fields common to all cards come first, then PrefabName and the tab together
// choose the special rules: ShopItemMulti is accepted on the consumable tab, ShopItemTimeSale on
// the permanent tab and ShopItemSingle on both. Any other pairing reaches the last branch.
// sawTimeSale is set but never cleared here, so it gathers the answer over all cards.
void CheckShopEntry(const std::string& place, const Json& e, bool permanentTab, const Manifests& manifests,
                    Faults& faults, bool& sawTimeSale) {
    static const std::set<std::string> items = {"Candy", "HintGlasses"};
    static const std::set<std::string> unlocks = {"HeartLimitUp", "AdDelete", "TimeSaleLimitedBox",
                                                  "HeartLimitUp2"};
    const std::string prefab = TextOr(Field(e, "PrefabName"));
    const std::string member = TextOr(Field(e, "Enum"));
    const std::string purchase = TextOr(Field(e, "PurchaseType"));
    const Json& ids = Field(e, "IAPCatalogIDs");
    if (!Field(e, "TimeSaleLimited").is_boolean()) {
        faults.Add(kShopFile, place, "TimeSaleLimited must be true or false");
    }
    for (const char* key : {"Title", "Description", "FileName"}) {
        if (TextOr(Field(e, key)).empty()) {
            faults.Add(kShopFile, place, std::string(key) + " must be given");
        }
    }
    if (!manifests.HasSprite("SpriteAtlas/Shop", TextOr(Field(e, "FileName")))) {
        faults.Add(kShopFile, place,
                   "no placeholder sprite " + TextOr(Field(e, "FileName")) + " in SpriteAtlas/Shop");
    }
    if (!ids.is_array() || ids.empty()) {
        faults.Add(kShopFile, place, "IAPCatalogIDs must list products");
    } else {
        for (const auto& id : ids) {
            // The fallback of -1 makes an entry that is not a number fail the range test too: 0
            // and 12 pass, 13 and "x" do not.
            if (IntOr(id, -1) < 0 || IntOr(id, -1) >= kCatalogueSize) {
                faults.Add(kShopFile, place, "catalogue index " + id.dump() + " is not a product");
            }
        }
    }
    if (prefab == "ShopItemMulti" && !permanentTab) {
        if (!items.count(member)) {
            faults.Add(kShopFile, place, "a multi card's Enum must be an item (Candy or HintGlasses)");
        }
        // {0} is the spot in the row title where the count goes; without it the row could not show
        // its number.
        if (!Has(TextOr(Field(e, "RowTitleFormat")), "{0}")) {
            faults.Add(kShopFile, place, "RowTitleFormat needs {0} for the row's count");
        }
    } else if (prefab == "ShopItemSingle") {
        if (purchase == "ZundPurchaseOnlyOnce") {
            if (member != "BeginnerSet") {
                faults.Add(kShopFile, place, "a once-only product's Enum must be BeginnerSet");
            }
        } else if (purchase == "ZundNonConsumable") {
            if (!unlocks.count(member)) {
                faults.Add(kShopFile, place, "a permanent product's Enum must be a NonConsumable member");
            }
            if (member == "HeartLimitUp") {
                const std::string d = TextOr(Field(e, "Description"));
                // ids is tested for being an array again because the check above records a fault
                // and carries on. Two products go with two placeholders, {0} and {1}.
                if (!ids.is_array() || ids.size() != 2 || !Has(d, "{0}") || !Has(d, "{1}")) {
                    faults.Add(kShopFile, place,
                               "the heart-limit card needs two products and {0}/{1} in its Description");
                }
            }
        } else {
            faults.Add(kShopFile, place, "PurchaseType must be ZundPurchaseOnlyOnce or ZundNonConsumable");
        }
    } else if (prefab == "ShopItemTimeSale" && permanentTab) {
        // Set before the card's fields are checked, so a faulty time-sale card is not also
        // reported as absent by CheckShop.
        sawTimeSale = true;
        // Item gives the default node for a missing first entry, and IntOr then turns it into -1,
        // so an empty product list fails this test without a separate case.
        if (member != "TimeSaleLimitedBox" || purchase != "ZundNonConsumable" ||
            Field(e, "TimeSaleLimited") != true || IntOr(Item(ids, 0), -1) != kTimeSaleBoxProduct) {
            faults.Add(kShopFile, place,
                       "the time-sale card sells the TimeSaleLimitedBox (product 12) during a sale only");
        }
        if (!Has(TextOr(Field(e, "Title")), "{0}")) {
            faults.Add(kShopFile, place, "the time-sale Title needs {0} for the sale end");
        }
        const Json& parts = Field(e, "BoxProductIAPCatalogIDs");
        // The list of box parts is optional: a missing or differently shaped one counts as empty.
        // The conditional yields a temporary array, which the range-for keeps alive until the loop
        // ends.
        for (const auto& id : parts.is_array() ? parts : Json::array()) {
            if (IntOr(id, -1) < 0 || IntOr(id, -1) >= kCatalogueSize) {
                faults.Add(kShopFile, place, "box part " + id.dump() + " is not a product");
            }
        }
    } else {
        faults.Add(kShopFile, place, "PrefabName " + prefab + " makes no card on this tab");
    }
}

} // namespace

// Checks each quest by itself, then checks the set as a whole: covered gathers the conditions the
// quests use, and the closing loop reports those that no quest uses.
void CheckQuests(const Json& quests, Faults& faults) {
    if (!quests.is_array() || quests.empty()) {
        faults.Add(kQuestFile, "top level", "must be a non-empty array");
        return;
    }
    static const std::set<std::string> saveFiles = {"common", "player", "character",
                                                    "talk",   "quest",  "_dammy"};
    std::set<int> ids;
    std::set<std::string> covered;
    for (size_t i = 0; i < quests.size(); ++i) {
        const Json& q = quests[i];
        const std::string place = "[" + std::to_string(i) + "]";
        const Json& id = Field(q, "quest_id");
        // The integer test guards get<int>(), and the insert then detects repeats: of two quests
        // with id 7, the second is reported.
        if (!id.is_number_integer() || !ids.insert(id.get<int>()).second) {
            faults.Add(kQuestFile, place, "quest_id must be a unique whole number");
        }
        if (TextOr(Field(q, "title")).empty()) {
            faults.Add(kQuestFile, place, "title must be given");
        }
        const Json& c = Field(q, "conditions");
        if (NumberOr(Field(c, "need"), 0) < 1) {
            faults.Add(kQuestFile, place, "need must be at least 1");
        }
        // The fallback is -1, not 0, so a missing item_no is not mistaken for candy.
        const int item = IntOr(Field(c, "item_no"), -1);
        if (item != 0 && item != 1) {
            faults.Add(kQuestFile, place, "item_no must be 0 (candy) or 1 (hint glasses)");
        }
        if (IntOr(Field(c, "gift_count"), 0) < 1 || !Field(c, "count").is_number_integer()) {
            faults.Add(kQuestFile, place, "gift_count and count must be whole numbers");
        }
        const std::string fileName = TextOr(Field(c, "file_name"));
        const std::string key = TextOr(Field(c, "key"));
        const std::string method = TextOr(Field(c, "method"));
        // A quest's condition takes one of two forms: a save file with a key, or a method with a
        // character number. The first form wins if both are given, and a file_name without a key
        // (or the reverse) falls through to the method test.
        if (!fileName.empty() && !key.empty()) {
            if (!saveFiles.count(fileName)) {
                faults.Add(kQuestFile, place, "file_name " + fileName + " is no save file");
            }
            if (key != "LoginDayCount" && key != "ShareCount") {
                faults.Add(kQuestFile, place, "key must be LoginDayCount or ShareCount");
            }
            covered.insert(key);
        } else if (method == "IsShowDateStory" || method == "IsShowAfterStory") {
            const int type = IntOr(Field(c, "type"), 0);
            if (type < 1 || type > 12) {
                faults.Add(kQuestFile, place, "type must be a character number 1 to 12");
            }
            // Method and number make one name, so IsShowAfterStory with type 3 is recorded as
            // "IsShowAfterStory3", the same spelling that the wanted list uses.
            covered.insert(method + std::to_string(type));
        } else {
            faults.Add(kQuestFile, place, "needs file_name with key, or a known method");
        }
    }
    // Two counters plus two story conditions for each of twelve characters make 26 conditions that
    // need a quest. Several quests may share one, since covered is a set.
    std::vector<std::string> wanted = {"LoginDayCount", "ShareCount"};
    for (int n = 1; n <= 12; ++n) {
        wanted.push_back("IsShowDateStory" + std::to_string(n));
        wanted.push_back("IsShowAfterStory" + std::to_string(n));
    }
    for (const auto& w : wanted) {
        if (!covered.count(w)) {
            faults.Add(kQuestFile, "top level", "no quest on " + w);
        }
    }
}

void CheckShop(const Json& shop, const Manifests& manifests, Faults& faults) {
    bool sawTimeSale = false;
    for (const char* tab : {"ConsumableTab", "PermanentTab"}) {
        const Json& entries = Field(shop, tab);
        if (!entries.is_array() || entries.empty()) {
            faults.Add(kShopFile, tab, "must be a non-empty array");
            // Goes on to the other tab, so faults there are still found. Without a usable
            // PermanentTab, the missing time-sale card is reported as well.
            continue;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            CheckShopEntry(std::string(tab) + "[" + std::to_string(i) + "]", entries[i],
                           std::string(tab) == "PermanentTab", manifests, faults, sawTimeSale);
        }
    }
    if (!sawTimeSale) {
        faults.Add(kShopFile, "PermanentTab", "has no time-sale card");
    }
}

void CheckTips(const Json& tips, Faults& faults) {
    // With fewer than ten tips the check stops here and the single tips are not looked at.
    if (!tips.is_array() || tips.size() < 10) {
        faults.Add("infos/Tips.json", "top level", "needs at least ten tips");
        return;
    }
    for (size_t i = 0; i < tips.size(); ++i) {
        if (TextOr(Field(tips[i], "title")).empty() || TextOr(Field(tips[i], "description")).empty()) {
            faults.Add("infos/Tips.json", "[" + std::to_string(i) + "]", "needs a title and a description");
        }
    }
}

void CheckIndexes(const Json& fileInfos, const Json& cacheFiles, Faults& faults) {
    for (const char* section : {"Files", "SpriteAtlas", "Sprites", "Sounds", "All"}) {
        if (!Field(fileInfos, section).is_object()) {
            faults.Add("infos/FileInfos.json", section, "section must be an object");
        }
    }
    if (!cacheFiles.is_object()) {
        faults.Add("infos/CacheFiles.json", "top level", "must be an object");
        return;
    }
    // With N keys, finding all of 1 to N proves there are no others. For the keys 1, 2 and 4, N is
    // 3 and "3" is reported; the stray 4 shows up only through that gap. An empty object passes.
    for (size_t n = 1; n <= cacheFiles.size(); ++n) {
        if (!cacheFiles.contains(std::to_string(n))) {
            faults.Add("infos/CacheFiles.json", std::to_string(n),
                       "set numbers must run 1 to N without gaps");
        }
    }
}

} // namespace content_check
