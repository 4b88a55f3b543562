/*
 * Holds a time zone as plain values, with the UTC offset split into hours, minutes and seconds.
 * Visit passes each field by reference with its name, so one visitor can read the values or fill
 * them in.
 */
#pragma once

#include <string>

namespace game {

// The captured device zone as kept in the common save file ("TimeZone").
struct MyTimeZone {
    std::string _id;
    int _baseUtcOffsetHours = 0;
    int _baseUtcOffsetMinutes = 0;
    int _baseUtcOffsetSeconds = 0;
    std::string _displayName;
    std::string _standardName;
    std::string _daylightName;
    int _adjustmentRuleCount = 0;
    bool _supportsDaylightSavingTime = true;
    bool isInitialized = false;

    // The strings are the names a visitor sees; renaming one changes the key for a visitor that
    // stores by name.
    template <class V> void Visit(V&& v) {
        v("_id", _id);
        v("_baseUtcOffsetHours", _baseUtcOffsetHours);
        v("_baseUtcOffsetMinutes", _baseUtcOffsetMinutes);
        v("_baseUtcOffsetSeconds", _baseUtcOffsetSeconds);
        v("_displayName", _displayName);
        v("_standardName", _standardName);
        v("_daylightName", _daylightName);
        v("_adjustmentRuleCount", _adjustmentRuleCount);
        v("_supportsDaylightSavingTime", _supportsDaylightSavingTime);
        v("isInitialized", isInitialized);
    }
};

} // namespace game
