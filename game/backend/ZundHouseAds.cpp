/*
 * Reads the house-ad reply held in groups_: finds a placement, lists the pictures to fetch and
 * builds the click address. The reply is treated as loosely typed, so each level is checked for
 * its JSON type and an unfit part is skipped while the rest is still used. Whether a picture is
 * due is left to the caller's callback.
 */
#include "game/backend/ZundHouseAds.h"

#include "game/framework/CacheFileManager.h"

#include "engine/util/Log.h"

#include <set>

namespace game {
namespace {

std::string Text(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

engine::DateTime Modified(const nlohmann::json& inventory, const char* name) {
    const std::string text = Text(inventory, name);
    if (std::optional<engine::DateTime> parsed = engine::DateTime::Parse(text)) {
        return *parsed;
    }
    // An unreadable time of change counts as newest: the picture is fetched.
    return engine::DateTime::MaxValue();
}

} // namespace

// The house-ad number as text is the member name, so number 3 looks up "3". The pointer leads into
// groups_ and must not be kept across SetGroups.
const nlohmann::json* ZundHouseAds::GetHouseAdInfo(Zund::HouseAd key) const {
    if (!groups_ || !groups_->is_object()) {
        return nullptr;
    }
    auto it = groups_->find(std::to_string(static_cast<int>(key)));
    return it != groups_->end() && it->is_object() ? &*it : nullptr;
}

std::vector<std::string> ZundHouseAds::PicturesToDownload(const DownloadDue& isDue) const {
    std::vector<std::string> names;
    if (!groups_ || !groups_->is_object()) {
        return names;
    }
    // Holds the names already listed. A name that was not due stays out of it, so a later entry
    // with the same picture and a newer time of change is still asked about.
    std::set<std::string> queued;
    auto consider = [&](const nlohmann::json& inventory, const char* nameKey, const char* modifiedKey) {
        const std::string name = Text(inventory, nameKey);
        if (name.empty() || queued.count(name)) {
            return;
        }
        // The name comes from the reply and is used as a cache file name, so it must pass this
        // check before the callback sees it.
        if (!CacheFileManager::IsSafeFileName(name)) {
            engine::Log::Warning("house-ad picture name is not a plain file name; skipped: " + name);
            return;
        }
        if (isDue(name, Modified(inventory, modifiedKey))) {
            queued.insert(name);
            names.push_back(name);
        }
    };
    for (const auto& [key, placement] : groups_->items()) {
        if (!placement.is_object()) {
            continue;
        }
        auto inventories = placement.find("HouseAdInventory");
        if (inventories == placement.end() || !inventories->is_array()) {
            continue;
        }
        for (const nlohmann::json& inventory : *inventories) {
            if (!inventory.is_object()) {
                continue;
            }
            consider(inventory, "icon_img_name", "icon_img_modified");
            consider(inventory, "banner_img_name", "banner_img_modified");
        }
    }
    return names;
}

// Splits off the fragment, since parameters after '#' would not belong to the query. With
// "a?x=1#f" and "y=2", the head "a?x=1" gains '&' and the result is "a?x=1&y=2#f"; "a" alone
// becomes "a?y=2". A head already ending in '?' or '&' gets no second separator.
std::string ZundHouseAds::AppendQuery(const std::string& url, const std::string& query) {
    const size_t hash = url.find('#');
    std::string head = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    if (head.find('?') == std::string::npos) {
        head += '?';
    } else if (head.back() != '?' && head.back() != '&') {
        head += '&';
    }
    return head + query + fragment;
}

// The three values are integers, so they need no escaping in the query.
std::string ZundHouseAds::GetHouseAdURL(const nlohmann::json& inventory, int gameId, int platformId,
                                        int clientUserId) {
    const std::string link = inventory.is_object() ? Text(inventory, "ad_link") : std::string();
    if (link.empty()) {
        return {};
    }
    return AppendQuery(link, "referrer_game_id=" + std::to_string(gameId) +
                                 "&platform_id=" + std::to_string(platformId) +
                                 "&client_user_id=" + std::to_string(clientUserId));
}

} // namespace game
