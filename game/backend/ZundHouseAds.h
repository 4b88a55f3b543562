#pragma once

#include "game/backend/Zund.h"

#include "engine/util/DateTime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The maker's house ads as the backend last sent them: one member per
// placement (the house-ad number as text) with its group and inventory.
class ZundHouseAds {
public:
    // Whether a picture must be fetched: its name and the backend's time of change.
    using DownloadDue = std::function<bool(const std::string& name, const engine::DateTime& modified)>;

    // Replaces the data with a whole reply (status 230).
    void SetGroups(nlohmann::json reply) { groups_ = std::move(reply); }
    bool HasGroups() const { return groups_.has_value(); }
    // The placement of a house ad; none while no data is held or it is not sent.
    const nlohmann::json* GetHouseAdInfo(Zund::HouseAd key) const;

    // The icon and banner pictures to fetch, each once, in reply order; names
    // that are not plain file names are left out (and logged).
    std::vector<std::string> PicturesToDownload(const DownloadDue& isDue) const;

    // The click address of an inventory with the referring game, platform and
    // user; "" when it has no web link. It opens only through UrlFilter.
    static std::string GetHouseAdURL(const nlohmann::json& inventory, int gameId, int platformId,
                                     int clientUserId);
    // Adds query parameters to an address with or without a query (before a fragment).
    static std::string AppendQuery(const std::string& url, const std::string& query);

private:
    std::optional<nlohmann::json> groups_;
};

} // namespace game
