#pragma once

#include "game/backend/Zund.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace game {

// The house-ad dialog: one app of the Dialog placement's inventory, drawn
// at random, with its block; each showing is counted for the day.
class HouseAdDialog {
public:
    // Where the backend's house-ad data comes from: a placement's node (none
    // when there is no data) and an entry's click address.
    struct Source {
        std::function<const nlohmann::json*(Zund::HouseAd)> info;
        std::function<std::string(const nlohmann::json& entry)> url;
    };
    static void SetSource(Source source);
    static const nlohmann::json* Info(Zund::HouseAd houseAd);

    // Shows the dialog; true when it opened, and closeAction runs when it is
    // closed. When no dialog opens closeAction runs at once, so a follow-up
    // chained on the close is never lost.
    static bool ShowHouseAdDialog(std::function<void()> closeAction);

    // A picture name from the backend is used only as a plain file name.
    static bool IsPlainFileName(const std::string& name);

private:
    static bool Open(const nlohmann::json& node, const nlohmann::json& entry,
                     std::function<void()> closeAction);
};

} // namespace game
