#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// One record of the local gift store and the store's text form: records
// joined by "=", each seven fields joined by ",". Text fields are written
// with "%", "," and "=" as "%25", "%2C" and "%3D", so no title, key or date
// can break the record apart; older texts without those characters read the same.
struct LocalGiftRecord {
    int pointID = 0;
    int giftItemID = 0;
    int count = 0;
    std::string primaryKey;
    int reason = 0;
    std::string title;
    std::string dateTime;

    std::string ToText() const;
    // None when the text is not a record (wrong field count, a number field not a number).
    static std::optional<LocalGiftRecord> FromText(const std::string& text);
    nlohmann::json ToJson() const;

    // The store's texts of its records, in order (a record text that does not read stays as it is).
    static std::vector<std::string> SplitStore(const std::string& store);
    static std::string JoinStore(const std::vector<std::string>& records);
};

} // namespace game
