/*
 * Decides whether a house ad may still be shown and records its showings. ReadCaps turns a
 * placement's node into limits plus a save-key part; IsUnderCaps compares those limits with sums
 * over the stored day entries, and AddShowHouseAdCount rewrites the entries after a showing. Reads
 * and writes both get their key from GetSaveKeyHouseAdCount, which also notices a change of
 * delivery and starts a fresh count. The text helpers at the end work on the stored value alone
 * and touch no save data.
 */
#include "game/monetisation/housead/HouseAdCounter.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/EnumNames.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/PlayerManager.h"

#include "engine/util/JsonMember.h"
#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace game {
namespace {

// Fixed width with the year first, so comparing two days as text gives their order in time. The
// sums, the trimming and the map's order rely on this.
constexpr const char* kDay = "yyyy-MM-dd";
constexpr const char* kFromKey = "yyyy-MM-dd_HH:mm:ss";

// "yyyy-MM-dd" -> showings; entries that do not read are dropped.
std::map<std::string, int, std::greater<>> ParseEntries(const std::string& value) {
    std::map<std::string, int, std::greater<>> entries;
    std::stringstream in(value);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        const std::size_t eq = entry.find('=');
        // A valid day is 10 characters long, so "=" must stand at index 10. A missing "=" gives
        // npos and is dropped by the same test.
        if (eq != 10 || !engine::DateTime::ParseExact(entry.substr(0, eq), kDay)) {
            continue;
        }
        // std::stoi throws on an empty or too large number; the catch drops that entry and the
        // loop goes on.
        try {
            std::size_t used = 0;
            const int n = std::stoi(entry.substr(eq + 1), &used);
            // The number must fill the rest of the entry: for "3x" stoi reads one character of
            // two, so the entry is dropped, as is a negative count.
            if (used == entry.size() - eq - 1 && n >= 0) {
                // Repeated days add up: 2 and 1 for the same day read as 3.
                entries[entry.substr(0, eq)] += n;
            }
        } catch (const std::exception&) {
        }
    }
    return entries;
}

// Showings between the two days, both included.
int SumBetween(const std::string& value, const std::string& first, const std::string& last) {
    int sum = 0;
    for (const auto& [day, n] : ParseEntries(value)) {
        if (day >= first && day <= last) {
            sum += n;
        }
    }
    return sum;
}

std::string StoredValue(Zund::HouseAd houseAd, const std::string& fromKey) {
    return SaveManager::Instance().GetString(SaveKey::SaveFileName::common,
                                             HouseAdCounter::GetSaveKeyHouseAdCount(houseAd, fromKey), "");
}

} // namespace

std::optional<HouseAdCounter::Caps> HouseAdCounter::ReadCaps(const nlohmann::json* node) {
    if (!node || !node->is_object()) {
        return std::nullopt;
    }
    const auto group = node->find("GameHouseAdGroup");
    if (group == node->end() || !group->is_object()) {
        return std::nullopt;
    }
    const std::string from = group->value("delivery_from", std::string());
    // The same text is read in two ways: one result names the save key, the other gives the first
    // day to count on the game clock. Both must succeed.
    const std::optional<engine::DateTime> japan = DateTimeServer::TryGetDateTime(from);
    const std::optional<engine::DateTime> local = DateTimeServer::BackendTimeToGameTime(from);
    if (!japan || !local) {
        engine::Log::Warning("House ad: the group's delivery_from \"" + from + "\" is not a date-time");
        return std::nullopt;
    }
    Caps caps;
    caps.displayCount = engine::JsonMember::Int(*group, "display_count", -1);
    caps.dayUpperLimit = engine::JsonMember::Int(*group, "day_upper_limit", 0);
    // A negative period becomes 0 and so means the whole delivery.
    caps.displayPeriod = std::max(0, engine::JsonMember::Int(*group, "display_period", 0));
    caps.fromKey = japan->ToString(kFromKey);
    caps.deliveryDay = local->Date();
    return caps;
}

bool HouseAdCounter::IsDisplayHouseAdApprovalDateTime() {
    if (!PlayerManager::IsTutorialFinish()) {
        return false;
    }
    // The wait depends on the time of day: finishing at 23:50 leaves ten minutes, finishing at
    // 00:10 almost a full day.
    const engine::DateTime nextMidnight = PlayerManager::GetTutorialFinishDateTime().Date().AddDays(1);
    return DateTimeServer::GetNowTime() >= nextMidnight;
}

bool HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd houseAd, const nlohmann::json* node) {
    if (!IsDisplayHouseAdApprovalDateTime()) {
        return false;
    }
    const std::optional<Caps> caps = ReadCaps(node);
    return caps && IsUnderCaps(houseAd, *caps, DateTimeServer::GetNowTime());
}

bool HouseAdCounter::IsUnderCaps(Zund::HouseAd houseAd, const Caps& caps, const engine::DateTime& now) {
    // The day cap applies even when displayCount sets no cap, so it is tested before that early
    // return.
    if (caps.dayUpperLimit > 0 && GetShowHouseAdCount(houseAd, now, caps.fromKey) >= caps.dayUpperLimit) {
        return false;
    }
    if (caps.displayCount < 0) {
        return true;
    }
    // A period of 0 is the whole delivery.
    const int shown = caps.displayPeriod == 0
                          ? GetShowHouseAdTotalCount(houseAd, caps, now)
                          : GetShowHouseAdDaysTotalCount(houseAd, caps.displayPeriod, caps, now);
    // With a displayCount of 3, two earlier showings still allow a third, and three do not. A
    // displayCount of 0 allows none.
    return shown < caps.displayCount;
}

// More than a getter: it makes the key the active one for the placement and may blank its value.
// The counting reads come through here too, so even a mere check can switch the delivery.
std::string HouseAdCounter::GetSaveKeyHouseAdCount(Zund::HouseAd houseAd, const std::string& fromKey) {
    const std::string name = EnumToName(houseAd);
    const std::string key =
        SaveKey::GetSaveKey(SaveKey::Common::ShowHouseAdCount, std::vector<std::string>{name, fromKey});
    engine::Preferences& prefs = engine::Preferences::Instance();
    const std::string preference = kActiveKeyPreference + name;
    const std::string inUse = prefs.GetString(preference, "");
    if (inUse == key) {
        return key;
    }
    if (!inUse.empty()) {
        // A new delivery counts from nothing; the old one's value stays.
        SaveManager::Instance().SetString(SaveKey::SaveFileName::common, key, "");
    }
    // Stored after the reset, so the key becomes active only once its old value has been cleared.
    // With no key in use before, a value already under this key is kept.
    prefs.SetString(preference, key);
    prefs.Save();
    return key;
}

int HouseAdCounter::GetShowHouseAdCount(Zund::HouseAd houseAd, const engine::DateTime& date,
                                        const std::string& fromKey) {
    return DayCount(StoredValue(houseAd, fromKey), date.ToString(kDay));
}

int HouseAdCounter::GetShowHouseAdTotalCount(Zund::HouseAd houseAd, const Caps& caps,
                                             const engine::DateTime& now) {
    return SumBetween(StoredValue(houseAd, caps.fromKey), caps.deliveryDay.ToString(kDay),
                      now.ToString(kDay));
}

int HouseAdCounter::GetShowHouseAdDaysTotalCount(Zund::HouseAd houseAd, int days, const Caps& caps,
                                                 const engine::DateTime& now) {
    // Today is one of the days, hence the minus 1: 3 days on 10 May start on 8 May, or on 9 May if
    // the delivery began then. Fewer than 1 day counts as 1.
    const engine::DateTime first = std::max(now.Date().AddDays(-(std::max(days, 1) - 1)), caps.deliveryDay);
    return SumBetween(StoredValue(houseAd, caps.fromKey), first.ToString(kDay), now.ToString(kDay));
}

void HouseAdCounter::AddShowHouseAdCount(Zund::HouseAd houseAd, int addCount, const engine::DateTime& date,
                                         const Caps& caps) {
    const std::string key = GetSaveKeyHouseAdCount(houseAd, caps.fromKey);
    SaveManager& save = SaveManager::Instance();
    // The whole delivery is looked at when the period is 0, else the period's days.
    const engine::DateTime oldest =
        caps.displayPeriod == 0 ? caps.deliveryDay : date.Date().AddDays(-(caps.displayPeriod - 1));
    // With a period of 1 the oldest day is the date itself, so its entry survives the trimming, as
    // the day cap needs.
    const std::string value = AddToValue(save.GetString(SaveKey::SaveFileName::common, key, ""),
                                         date.ToString(kDay), addCount, oldest.ToString(kDay));
    save.SetString(SaveKey::SaveFileName::common, key, value);
}

int HouseAdCounter::DayCount(const std::string& value, const std::string& day) {
    const auto entries = ParseEntries(value);
    const auto it = entries.find(day);
    return it == entries.end() ? 0 : it->second;
}

std::string HouseAdCounter::AddToValue(const std::string& value, const std::string& day, int n,
                                       const std::string& oldestKept) {
    auto entries = ParseEntries(value);
    // A day without an entry starts at 0 here.
    entries[day] += n;
    std::string out;
    for (const auto& [d, count] : entries) {
        // The oldest day itself is kept. Adding 1 on 2024-05-02 to "2024-05-02=1,2024-04-30=4"
        // with 2024-05-01 as the oldest gives "2024-05-02=2".
        if (!oldestKept.empty() && d < oldestKept) {
            continue;
        }
        out += (out.empty() ? "" : ",") + d + "=" + std::to_string(count);
    }
    return out;
}

} // namespace game
