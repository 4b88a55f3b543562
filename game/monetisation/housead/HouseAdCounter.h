#pragma once

#include "game/backend/Zund.h"

#include "engine/util/DateTime.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// The display caps of the house-ad placements and their showings per day.
// The showings of one delivery live in the common save file under a key
// of the placement and the delivery's start, as "yyyy-MM-dd=N" entries
// joined by ",", newest first; they are kept for as many days as the
// group's caps look back (the whole delivery when its period is 0).
class HouseAdCounter {
public:
    static constexpr const char* kActiveKeyPreference = "broxHouseAdActiveShowCountKey";

    // The group's caps, read from a placement's node.
    struct Caps {
        int displayCount = -1;        // "display_count": showings within the period; -1 = no cap
        int dayUpperLimit = 0;        // "day_upper_limit": showings a day; 0 = no cap
        int displayPeriod = 0;        // "display_period": days; 0 = the whole delivery
        std::string fromKey;          // "delivery_from" as "yyyy-MM-dd_HH:mm:ss"
        engine::DateTime deliveryDay; // the delivery's first day on the game clock
    };
    // None when the node has no readable group.
    static std::optional<Caps> ReadCaps(const nlohmann::json* node);

    // The tutorial is over and the game clock has reached the next midnight.
    static bool IsDisplayHouseAdApprovalDateTime();
    // May the placement be shown now: approved, a group, and under both caps.
    static bool CheckDisplayHouseAd(Zund::HouseAd houseAd, const nlohmann::json* node);
    // The caps alone, for a given day.
    static bool IsUnderCaps(Zund::HouseAd houseAd, const Caps& caps, const engine::DateTime& now);

    static std::string GetSaveKeyHouseAdCount(Zund::HouseAd houseAd, const std::string& fromKey);
    static int GetShowHouseAdCount(Zund::HouseAd houseAd, const engine::DateTime& date,
                                   const std::string& fromKey);
    // Showings from the delivery day up to now.
    static int GetShowHouseAdTotalCount(Zund::HouseAd houseAd, const Caps& caps, const engine::DateTime& now);
    // Showings over the last days (today included), never before the delivery day.
    static int GetShowHouseAdDaysTotalCount(Zund::HouseAd houseAd, int days, const Caps& caps,
                                            const engine::DateTime& now);
    // Adds showings to the day and drops the entries the caps no longer look at.
    static void AddShowHouseAdCount(Zund::HouseAd houseAd, int addCount, const engine::DateTime& date,
                                    const Caps& caps);

    // The count of one day in a stored value ("yyyy-MM-dd=N,..."); 0 when absent.
    static int DayCount(const std::string& value, const std::string& day);
    // The value with n more showings on day, and only entries newer than
    // oldestKept (a "yyyy-MM-dd" day; empty keeps every entry).
    static std::string AddToValue(const std::string& value, const std::string& day, int n,
                                  const std::string& oldestKept);
};

} // namespace game
