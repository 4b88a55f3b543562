#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The pending log of point adds in the device preferences: "2zund_list" (the
// date keys in logging order) and one dictionary "2zund_" + date key per
// request, kept until the backend confirms it.
class ZundPointRequestLog {
public:
    static constexpr const char* kListKey = "2zund_list";
    static constexpr const char* kEntryPrefix = "2zund_";
    static constexpr const char* kCompen = "compen";
    // The latest date key handed out, so that no two requests share one.
    static constexpr const char* kLastDateKey = "2zund_last_date_key";
    // Refusals by the backend after which the resend passes an entry by.
    static constexpr int kMaxRefusals = 3;

    struct Entry {
        int complete = 0;
        int count = 0;
        std::string pointKey;
        std::string itemId;
        std::string receipt;
        float price = 0.0f;
        std::string currencyUnit;
        int reason = 0;
        int giftId = 0;
        int freeCount = 0;
        int useFlg = 0;
        int refused = 0; // refusals by the backend so far
    };

    // A text that already holds "compen" is kept; otherwise the clock text
    // followed by "compen", moved on by whole seconds past the last key
    // handed out, so two requests never share a key.
    static std::string MakeDateKey(const std::string& dateText);

    static void CreateRequestLog2(int useFlg, const std::string& dateKey, const std::string& pointKey,
                                  int count, const std::string& itemId, const std::string& receipt,
                                  const std::string& currencyUnit, float price, int freeCount, int reason,
                                  int giftID);
    static std::optional<Entry> Load(const std::string& dateKey);
    static void SetRequestComplete(const std::string& key);
    static bool IsRequestComplete(const std::string& key);
    static void UpdateRequestListCheck();
    static void CountRefusal(const std::string& key);
    static std::vector<std::string> List();
};

} // namespace game
