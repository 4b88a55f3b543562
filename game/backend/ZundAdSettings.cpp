/*
 * Reads the backend's ad settings from JSON and answers lookups by ad type and position.
 * SetJsonData picks out the known types and SetValue turns each one's array into a list stored
 * under the type's number as text. The getters find that list through the same text key, and a
 * missing type or position gives kUnset, or 0 for the count.
 */
#include "game/backend/ZundAdSettings.h"

#include "engine/util/Log.h"

#include <charconv>

namespace game {

const std::vector<int>& ZundAdSettings::KeyList() {
    static const std::vector<int> keys = {1, 2, 3, 4, 5, 6};
    return keys;
}

void ZundAdSettings::SetJsonData(const nlohmann::json& json) {
    if (!json.is_object()) {
        return;
    }
    for (int key : KeyList()) {
        const std::string name = std::to_string(key);
        if (auto member = json.find(name); member != json.end()) {
            SetValue(name, *member);
        }
    }
}

void ZundAdSettings::SetValue(const std::string& adType, const nlohmann::json& json) {
    std::vector<Entry> entries;
    if (json.is_array()) {
        for (const nlohmann::json& element : json) {
            // An element that cannot be read still takes its place as an unset pair, so later
            // entries keep their index.
            entries.push_back({ParseNumber(element, "ad_network_id"), ParseNumber(element, "frequency")});
        }
    } else {
        engine::Log::Warning("ad settings of type " + adType + " are not a list; read as none");
    }
    engine::Log::Info((adSetting_.count(adType) ? "adSettingKeyあるよ" : "adSettingKeyないよ") + adType);
    // A value that is not an array also lands here, so it empties the type's earlier list.
    adSetting_[adType] = std::move(entries);
}

int ZundAdSettings::ParseNumber(const nlohmann::json& entry, const char* name) {
    if (!entry.is_object()) {
        return kUnset;
    }
    auto member = entry.find(name);
    if (member == entry.end()) {
        return kUnset;
    }
    if (member->is_number_integer()) {
        const auto value = member->get<long long>();
        // An integer outside the range of int is read as unset, not cut down to fit.
        return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : kUnset;
    }
    if (member->is_string()) {
        const std::string& text = member->get_ref<const std::string&>();
        int value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, error] = std::from_chars(text.data(), end, value);
        // The whole text must be a number: "12" gives 12, while "12a" stops before its end and is
        // unset.
        if (error == std::errc() && ptr == end && !text.empty()) {
            return value;
        }
    }
    engine::Log::Warning(std::string("ad settings: \"") + name + "\" is not a whole number; read as unset");
    return kUnset;
}

// The pointer leads into the stored list, so it holds only until that type is set again.
const ZundAdSettings::Entry* ZundAdSettings::At(Zund::AdType adType, int index) const {
    auto list = adSetting_.find(std::to_string(static_cast<int>(adType)));
    if (list == adSetting_.end() || index < 0 || index >= static_cast<int>(list->second.size())) {
        return nullptr;
    }
    return &list->second[static_cast<size_t>(index)];
}

int ZundAdSettings::GetFrequency(Zund::AdType adType, int index) const {
    const Entry* entry = At(adType, index);
    return entry ? entry->frequency : kUnset;
}

int ZundAdSettings::GetAdNetwork(Zund::AdType adType, int index) const {
    const Entry* entry = At(adType, index);
    return entry ? entry->adNetworkId : kUnset;
}

int ZundAdSettings::GetAdTypeCount(Zund::AdType adType) const {
    auto list = adSetting_.find(std::to_string(static_cast<int>(adType)));
    return list == adSetting_.end() ? 0 : static_cast<int>(list->second.size());
}

} // namespace game
