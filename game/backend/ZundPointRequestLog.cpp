/*
 * Keeps a persistent log of point requests in the preferences, so that one without a confirmed
 * reply can still be found after a restart. A list holds the date keys in the order they were
 * logged, and each key leads to a separate entry with the request's fields. A request is logged
 * under its date key, may have refusals counted against it, and on completion leaves both the list
 * and the entry store. Nothing is cached here: each call reads the preferences again.
 */
#include "game/backend/ZundPointRequestLog.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/PlayerPrefsUtility.h"

#include "engine/util/Preferences.h"

#include <map>

namespace game {
namespace {

using Dict = std::map<std::string, nlohmann::json>;

// A missing name or a value of the wrong type gives the fallback, so one bad field doesn't lose
// the whole entry: text stored under "count" reads as 0.
template <class T> T Member(const Dict& dict, const char* name, T fallback) {
    auto it = dict.find(name);
    if (it == dict.end()) {
        return fallback;
    }
    try {
        return it->second.get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

std::string EntryKey(const std::string& dateKey) {
    return ZundPointRequestLog::kEntryPrefix + dateKey;
}

// These names must match the ones Load reads; a name changed on one side only would silently read
// back as its default.
Dict ToDict(const ZundPointRequestLog::Entry& e) {
    return {{"complete", e.complete},
            {"count", e.count},
            {"point_key", e.pointKey},
            {"item_id", e.itemId},
            {"receipt", e.receipt},
            {"price", e.price},
            {"currency_unit", e.currencyUnit},
            {"reason", e.reason},
            {"gift_id", e.giftId},
            {"free_count", e.freeCount},
            {"use_flg", e.useFlg},
            {"refused", e.refused}};
}

} // namespace

// Text that already carries the suffix comes back unchanged, so a key can be passed through again
// without becoming a new one.
std::string ZundPointRequestLog::MakeDateKey(const std::string& dateText) {
    if (dateText.find(kCompen) != std::string::npos) {
        return dateText;
    }
    std::optional<engine::DateTime> time = DateTimeServer::TryGetDateTime(dateText);
    // Text that can't be parsed only gets the suffix and takes no part in the ordering below.
    if (!time) {
        return dateText + kCompen;
    }
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Keeps keys unique and rising even within one second or after the clock goes back: with
    // 12:00:05 stored last, both 12:00:05 and 12:00:03 become 12:00:06.
    if (auto last = DateTimeServer::TryGetDateTime(prefs.GetString(kLastDateKey)); last && *time <= *last) {
        *time = last->AddSeconds(1);
    }
    const std::string text = DateTimeServer::GetDateTimeToStr(*time);
    // Stored without the suffix, as the next call parses it as a date.
    prefs.SetString(kLastDateKey, text);
    return text + kCompen;
}

void ZundPointRequestLog::CreateRequestLog2(int useFlg, const std::string& dateKey,
                                            const std::string& pointKey, int count, const std::string& itemId,
                                            const std::string& receipt, const std::string& currencyUnit,
                                            float price, int freeCount, int reason, int giftID) {
    std::vector<std::string> list = PlayerPrefsUtility::LoadList<std::string>(kListKey);
    list.push_back(dateKey);
    PlayerPrefsUtility::SaveList(kListKey, list);
    Entry entry;
    entry.count = count;
    entry.pointKey = pointKey;
    entry.itemId = itemId;
    entry.receipt = receipt;
    entry.price = price;
    entry.currencyUnit = currencyUnit;
    entry.reason = reason;
    entry.giftId = giftID;
    entry.freeCount = freeCount;
    entry.useFlg = useFlg;
    PlayerPrefsUtility::SaveDict(EntryKey(dateKey), ToDict(entry));
    engine::Preferences::Instance().Save();
}

std::optional<ZundPointRequestLog::Entry> ZundPointRequestLog::Load(const std::string& dateKey) {
    // Tells a missing entry apart from one whose fields all fell back to defaults.
    if (!engine::Preferences::Instance().HasKey(EntryKey(dateKey))) {
        return std::nullopt;
    }
    const Dict dict = PlayerPrefsUtility::LoadDict<std::string, nlohmann::json>(EntryKey(dateKey));
    Entry e;
    e.complete = Member(dict, "complete", 0);
    e.count = Member(dict, "count", 0);
    e.pointKey = Member<std::string>(dict, "point_key", "");
    e.itemId = Member<std::string>(dict, "item_id", "");
    e.receipt = Member<std::string>(dict, "receipt", "");
    e.price = Member(dict, "price", 0.0f);
    e.currencyUnit = Member<std::string>(dict, "currency_unit", "");
    e.reason = Member(dict, "reason", 0);
    e.giftId = Member(dict, "gift_id", 0);
    e.freeCount = Member(dict, "free_count", 0);
    e.useFlg = Member(dict, "use_flg", 0);
    e.refused = Member(dict, "refused", 0);
    return e;
}

// The order matters: the list check recognises a finished key by its stored flag, so deleting the
// entry first would leave the key in the list.
void ZundPointRequestLog::SetRequestComplete(const std::string& key) {
    Dict dict = PlayerPrefsUtility::LoadDict<std::string, nlohmann::json>(EntryKey(key));
    dict["complete"] = 1;
    PlayerPrefsUtility::SaveDict(EntryKey(key), dict);
    UpdateRequestListCheck();
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.DeleteKey(EntryKey(key));
    prefs.DeleteKey(EntryKey(key) + "_str");
    // Written at once: a confirmed add must not be sent again after a kill.
    prefs.Save();
}

// False for a missing entry as well as a pending one.
bool ZundPointRequestLog::IsRequestComplete(const std::string& key) {
    std::optional<Entry> entry = Load(key);
    return entry && entry->complete == 1;
}

void ZundPointRequestLog::UpdateRequestListCheck() {
    const std::vector<std::string> list = PlayerPrefsUtility::LoadList<std::string>(kListKey);
    std::vector<std::string> kept;
    bool dropped = false;
    for (const std::string& key : list) {
        if (key.empty()) {
            continue;
        }
        if (IsRequestComplete(key)) {
            dropped = true;
            continue;
        }
        kept.push_back(key);
    }
    // Empty keys alone don't cause a rewrite; they go when a completed key does.
    if (dropped) {
        PlayerPrefsUtility::SaveList(kListKey, kept);
    }
}

void ZundPointRequestLog::CountRefusal(const std::string& key) {
    std::optional<Entry> entry = Load(key);
    // Without this, counting would create an entry for a request that is no longer logged.
    if (!entry) {
        return;
    }
    entry->refused += 1;
    PlayerPrefsUtility::SaveDict(EntryKey(key), ToDict(*entry));
    engine::Preferences::Instance().Save();
}

std::vector<std::string> ZundPointRequestLog::List() {
    return PlayerPrefsUtility::LoadList<std::string>(kListKey);
}

} // namespace game
