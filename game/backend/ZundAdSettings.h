#pragma once

#include "game/backend/Zund.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace game {

// The backend's ad settings: per ad type, its entries of an ad network and a
// frequency, in the order sent. Each start-up load replaces the lists of the
// types it names and keeps the others.
class ZundAdSettings {
public:
    // What the backend sets nothing for; callers use their own default.
    static constexpr int kUnset = -99;

    struct Entry {
        int adNetworkId = kUnset;
        int frequency = kUnset;
    };

    // The parsed "ad_manages" object.
    void SetJsonData(const nlohmann::json& json);
    // Replaces one type's list ("1" to "6") with the entries of an array.
    void SetValue(const std::string& adType, const nlohmann::json& json);

    int GetFrequency(Zund::AdType adType, int index) const;
    int GetAdNetwork(Zund::AdType adType, int index) const;
    int GetAdTypeCount(Zund::AdType adType) const;

    // The ad type numbers, in the order the settings are read.
    static const std::vector<int>& KeyList();

private:
    const Entry* At(Zund::AdType adType, int index) const;
    // A number or a numeric text; anything else is unset.
    static int ParseNumber(const nlohmann::json& entry, const char* name);

    std::map<std::string, std::vector<Entry>> adSetting_;
};

} // namespace game
