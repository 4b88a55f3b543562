#include "server/AdminCommand.h"

#include "server/ServerOptions.h"
#include "server/ZundStatus.h"

namespace server {

using nlohmann::json;

int AdminCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        out << ServerOptions::Usage();
        return 2;
    }
    const std::string& command = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "show")
        return Show(out);
    if (command == "maintenance")
        return Maintenance(rest, out);
    if (command == "service-end")
        return ServiceEnd(rest, out);
    if (command == "release")
        return Release(rest, out);
    if (command == "force-update")
        return ForceUpdate(rest, out);
    out << "unknown admin command " << command << "\n" << ServerOptions::Usage();
    return 2;
}

int AdminCommand::Show(std::ostream& out) {
    json game = game_.Get("game");
    json templates = game_.Get("text_template");
    out << "game_id: " << game_.GameId() << "\n";
    out << "state: " << game_.State() << " (200 normal, 300 maintenance, 400 service ended)\n";
    if (game.is_object()) {
        out << "maintenance_remarks: " << game.value("maintenance_remarks", std::string()) << "\n";
        out << "maintenance_datetime: " << game.value("maintenance_datetime", std::string()) << "\n";
        out << "inheritance_period: " << game_.InheritancePeriodDays() << " days\n";
    }
    out << "maintenance_common_remarks: " << game_.MaintenanceCommonRemarks() << "\n";
    if (templates.is_object()) {
        for (const char* key : {"charastate_lock_switch_9and10", "charastate_lock_switch_11and12"}) {
            out << key << ": " << templates.value(key, std::string()) << "\n";
        }
    }
    auto force = game_.ForceUpdateInfo();
    out << "force_update_info: " << (force ? force->dump() : std::string("none")) << "\n";
    return 0;
}

bool AdminCommand::SetGameState(int state) {
    json game = game_.Get("game");
    if (!game.is_object()) {
        game = json::object();
    }
    game["state"] = state;
    return game_.Set("game", game);
}

int AdminCommand::Maintenance(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty() || (args[0] != "on" && args[0] != "off")) {
        out << "usage: maintenance on [--remarks TEXT] [--until \"yyyy-MM-dd HH:mm:ss\"] | maintenance off\n";
        return 2;
    }
    if (args[0] == "off") {
        if (!SetGameState(GAME_ACTIVE)) {
            return 1;
        }
        out << "maintenance off\n";
        return 0;
    }
    json game = game_.Get("game");
    if (!game.is_object()) {
        game = json::object();
    }
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--remarks" && i + 1 < args.size()) {
            const std::string& remarks = args[++i];
            game["maintenance_remarks"] = remarks;
            game_.Set("maintenance_common_remarks", remarks);
        } else if (args[i] == "--until" && i + 1 < args.size()) {
            const std::string& until = args[++i];
            if (!ServerClock::IsDateTimeText(until)) {
                out << "--until needs \"yyyy-MM-dd HH:mm:ss\" (Japan time)\n";
                return 2;
            }
            game["maintenance_datetime"] = until;
        } else {
            out << "unknown maintenance option " << args[i] << "\n";
            return 2;
        }
    }
    game["state"] = GAME_MAINTENANCE;
    if (!game_.Set("game", game)) {
        return 1;
    }
    out << "maintenance on\n";
    return 0;
}

int AdminCommand::ServiceEnd(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
        out << "usage: service-end on|off\n";
        return 2;
    }
    if (!SetGameState(args[0] == "on" ? GAME_DETH : GAME_ACTIVE)) {
        return 1;
    }
    out << "service end " << args[0] << "\n";
    return 0;
}

int AdminCommand::Release(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2) {
        out << "usage: release 9and10|11and12 \"yyyy-MM-dd HH:mm:ss\"|now\n";
        return 2;
    }
    std::string pair;
    if (args[0] == "9" || args[0] == "10" || args[0] == "9and10") {
        pair = "9and10";
    } else if (args[0] == "11" || args[0] == "12" || args[0] == "11and12") {
        pair = "11and12";
    } else {
        out << "characters 9 and 10, or 11 and 12, are released by time\n";
        return 2;
    }
    std::string time = args[1] == "now" ? clock_.NowJapanText() : args[1];
    if (!ServerClock::IsDateTimeText(time)) {
        out << "the release time needs \"yyyy-MM-dd HH:mm:ss\" (Japan time) or now\n";
        return 2;
    }
    json templates = game_.Get("text_template");
    if (!templates.is_object()) {
        templates = json::object();
    }
    templates["charastate_lock_switch_" + pair] = time;
    if (!game_.Set("text_template", templates)) {
        return 1;
    }
    out << "characters " << pair << " release at " << time << "\n";
    return 0;
}

int AdminCommand::ForceUpdate(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() == 1 && args[0] == "off") {
        json info = game_.ForceUpdateInfo().value_or(json::object());
        info["force_update_flg"] = false;
        if (!game_.Set("force_update_info", info)) {
            return 1;
        }
        out << "force update off\n";
        return 0;
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == "on") {
        std::string start = args.size() == 3 ? args[2] : clock_.NowJapanText();
        if (!ServerClock::IsDateTimeText(start)) {
            out << "the start needs \"yyyy-MM-dd HH:mm:ss\" (Japan time)\n";
            return 2;
        }
        json info = {{"force_update_flg", true}, {"force_update_start", start}, {"version", args[1]}};
        if (!game_.Set("force_update_info", info)) {
            return 1;
        }
        out << "force update on from " << start << "\n";
        return 0;
    }
    out << "usage: force-update on VERSION [\"yyyy-MM-dd HH:mm:ss\"] | force-update off\n";
    return 2;
}

} // namespace server
