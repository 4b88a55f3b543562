/*
 * Runs one administrative command: Run picks a handler by the first word and passes it the
 * remaining words. Changes to the game are made by reading a JSON record from the game store,
 * editing the copy and writing the whole record back, so a change takes effect only with Set. User
 * states and gifts go through their own stores, after the user's key has been looked up. The exit
 * code is 0 when the command was carried out, 1 when a store call failed or the user was not
 * found, and 2 when the arguments were wrong.
 */
#include "server/AdminCommand.h"

#include "server/PointLedger.h"
#include "server/ServerOptions.h"
#include "server/ZundStatus.h"

namespace server {

using nlohmann::json;

namespace {
// The network id the seed's ad slots carry.
constexpr int kDesktopAdNetwork = 11;
} // namespace

int AdminCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        out << ServerOptions::Usage();
        return 2;
    }
    const std::string& command = args[0];
    // The command word is left out, so in the handlers args[0] is the first argument after it.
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
    if (command == "template")
        return Template(rest, out);
    if (command == "user-state")
        return UserState(rest, out);
    if (command == "gift")
        return Gift(rest, out);
    if (command == "ad-frequency")
        return AdFrequency(rest, out);
    out << "unknown admin command " << command << "\n" << ServerOptions::Usage();
    return 2;
}

int AdminCommand::Show(std::ostream& out) {
    json game = game_.Get("game");
    json templates = game_.Get("text_template");
    out << "game_id: " << game_.GameId() << "\n";
    out << "state: " << game_.State() << " (200 normal, 300 maintenance, 400 service ended)\n";
    // value() throws on JSON that is not an object, so a missing record skips these lines.
    if (game.is_object()) {
        out << "maintenance_remarks: " << game.value("maintenance_remarks", std::string()) << "\n";
        out << "maintenance_datetime: " << game.value("maintenance_datetime", std::string()) << "\n";
        out << "inheritance_period: " << game_.InheritancePeriodDays() << " days\n";
    }
    out << "maintenance_common_remarks: " << game_.MaintenanceCommonRemarks() << "\n";
    if (templates.is_object()) {
        // Texts are printed without JSON quotes; a value of another type is printed as its JSON
        // form.
        for (const auto& [key, value] : templates.items()) {
            out << "text_template " << key << ": "
                << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
        }
    }
    auto force = game_.ForceUpdateInfo();
    out << "force_update_info: " << (force ? force->dump() : std::string("none")) << "\n";
    return 0;
}

// Changes only the state and keeps the record's other fields, such as the maintenance remarks.
// There is one state for both maintenance and service end, so setting it to GAME_ACTIVE clears
// either of them.
bool AdminCommand::SetGameState(int state) {
    json game = game_.Get("game");
    if (!game.is_object()) {
        game = json::object();
    }
    game["state"] = state;
    return game_.Set("game", game);
}

// "off" touches only the state, so the remarks and end time of the last maintenance stay stored.
// "on" without options keeps them as well and reuses them.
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
    // This is a local copy: a bad option further down returns before the game record is written.
    json game = game_.Get("game");
    if (!game.is_object()) {
        game = json::object();
    }
    for (size_t i = 1; i < args.size(); ++i) {
        // An option that stands last without a value fails the i + 1 test and is reported as
        // unknown. The ++i inside the branch steps over the value, so it is not read as an option.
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
    // The new state and texts go out in a single write, so the game record never shows maintenance
    // with only some of its new texts.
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
    // Either number selects the whole pair: "10" gives "9and10", because both characters share one
    // release time.
    if (args[0] == "9" || args[0] == "10" || args[0] == "9and10") {
        pair = "9and10";
    } else if (args[0] == "11" || args[0] == "12" || args[0] == "11and12") {
        pair = "11and12";
    } else {
        out << "characters 9 and 10, or 11 and 12, are released by time\n";
        return 2;
    }
    // "now" is turned into a fixed time text here, so what is stored is always a date. The check
    // below then covers both forms.
    std::string time = args[1] == "now" ? clock_.NowJapanText() : args[1];
    if (!ServerClock::IsDateTimeText(time)) {
        out << "the release time needs \"yyyy-MM-dd HH:mm:ss\" (Japan time) or now\n";
        return 2;
    }
    // For the first pair this writes the template charastate_lock_switch_9and10.
    if (!SetTemplate("charastate_lock_switch_" + pair, time)) {
        return 1;
    }
    out << "characters " << pair << " release at " << time << "\n";
    return 0;
}

int AdminCommand::ForceUpdate(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() == 1 && args[0] == "off") {
        // Switching off keeps the stored start and version and changes only the flag; without a
        // record, one holding just the flag is created.
        json info = game_.ForceUpdateInfo().value_or(json::object());
        info["force_update_flg"] = false;
        if (!game_.Set("force_update_info", info)) {
            return 1;
        }
        out << "force update off\n";
        return 0;
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == "on") {
        // "on VERSION" alone has two arguments and starts at the current Japan time; a third
        // argument sets the start.
        std::string start = args.size() == 3 ? args[2] : clock_.NowJapanText();
        if (!ServerClock::IsDateTimeText(start)) {
            out << "the start needs \"yyyy-MM-dd HH:mm:ss\" (Japan time)\n";
            return 2;
        }
        // Switching on builds the record anew, so nothing of an earlier forced update remains in
        // it.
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

namespace {

// Accepts text only if all of it is a number within low and high, both included. For "12x" stoll
// stops after 2 of 3 characters, so the length test fails; text without a number, or one too
// large, makes stoll throw. value may already be overwritten when this returns false, so use it
// only after true.
bool ReadCount(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& value) {
    try {
        size_t used = 0;
        value = std::stoll(text, &used);
        return used == text.size() && value >= low && value <= high;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// With no value the name is removed. Removing a name that is not there changes nothing but still
// writes the record and counts as success.
bool AdminCommand::SetTemplate(const std::string& name, const std::optional<std::string>& value) {
    json templates = game_.Get("text_template");
    if (!templates.is_object()) {
        templates = json::object();
    }
    if (value) {
        templates[name] = *value;
    } else {
        templates.erase(name);
    }
    return game_.Set("text_template", templates);
}

// An empty NAME falls through to the usage text, while an empty VALUE is stored as an empty text.
int AdminCommand::Template(const std::vector<std::string>& args, std::ostream& out) {
    // Every template value is a text: the game reads "true", dates and share
    // texts alike as texts.
    if (args.size() == 3 && args[0] == "set" && !args[1].empty()) {
        if (!SetTemplate(args[1], args[2])) {
            return 1;
        }
        out << "text_template " << args[1] << " set\n";
        return 0;
    }
    if (args.size() == 2 && args[0] == "remove" && !args[1].empty()) {
        if (!SetTemplate(args[1], std::nullopt)) {
            return 1;
        }
        out << "text_template " << args[1] << " removed\n";
        return 0;
    }
    out << "usage: template set NAME VALUE | template remove NAME\n"
           "  (e.g. allow_product_server_debug_mode true, debug CODE, android_share TEXT,\n"
           "   charastate_lock_switch_9and10 \"yyyy-MM-dd HH:mm:ss\")\n";
    return 2;
}

int AdminCommand::UserState(const std::vector<std::string>& args, std::ostream& out) {
    std::int64_t state = 0;
    // The number is checked before the user is looked up, so a wrong state gives exit code 2 and
    // an unknown key gives 1.
    if (args.size() != 2 || !ReadCount(args[1], 0, 3, state)) {
        out << "usage: user-state USER_KEY 0|1|2|3 (normal, test, data broken, debug mode)\n";
        return 2;
    }
    // The command takes the user's key, but SetState needs the id found through it.
    std::optional<User> user = users_.Find(args[0]);
    if (!user) {
        out << "no user with that key\n";
        return 1;
    }
    if (!users_.SetState(user->id, static_cast<int>(state))) {
        return 1;
    }
    out << "user " << user->id << " state " << state << "\n";
    return 0;
}

// One number of "ad_manages": the percent chance (or the seconds) an ad
// type's slot reads, as the game's ad settings take them.
int AdminCommand::AdFrequency(const std::vector<std::string>& args, std::ostream& out) {
    std::int64_t type = 0, index = 0, value = 0;
    // The limit on the index also bounds the padding below: this command never grows a list beyond
    // ten slots.
    if (args.size() != 3 || !ReadCount(args[0], 1, 99, type) || !ReadCount(args[1], 0, 9, index) ||
        !ReadCount(args[2], 0, 100000, value)) {
        out << "usage: ad-frequency TYPE INDEX VALUE (TYPE 3 interstitial, 5 video; VALUE a percent or "
               "seconds)\n";
        return 2;
    }
    json ads = game_.Get("ad_manages");
    if (!ads.is_object()) {
        ads = json::object();
    }
    // operator[] adds a null entry for a new type, which the next check turns into a list. slots
    // refers into ads, so the edits below are part of what is saved.
    json& slots = ads[std::to_string(type)];
    if (!slots.is_array()) {
        slots = json::array();
    }
    // Fills the gap up to the index: for index 2 in an empty list, slots 0, 1 and 2 are added with
    // frequency 0, and then slot 2 gets the value.
    while (slots.size() <= static_cast<std::size_t>(index)) {
        slots.push_back({{"ad_network_id", kDesktopAdNetwork}, {"frequency", 0}});
    }
    // A slot that was already there keeps its network id and other fields.
    slots[static_cast<std::size_t>(index)]["frequency"] = value;
    if (!game_.Set("ad_manages", ads)) {
        return 1;
    }
    out << "ad_manages " << type << "[" << index << "] = " << value << "\n";
    return 0;
}

// Works in stages: read the options, check them against each other, check the point kind, find the
// user, and only then add the gift. A refusal at any stage leaves the stores unchanged.
int AdminCommand::Gift(const std::vector<std::string>& args, std::ostream& out) {
    const char* usage =
        "usage: gift add USER_KEY (--point-id N | --item-id N) --count N [--name TEXT]\n"
        "       [--item-name TEXT] [--from \"yyyy-MM-dd HH:mm:ss\"] [--until \"yyyy-MM-dd HH:mm:ss\"]\n";
    if (args.size() < 2 || args[0] != "add") {
        out << usage;
        return 2;
    }
    // 0 means "not given": ReadCount demands at least 1 below, so no accepted option can produce
    // it.
    std::int64_t pointId = 0, itemId = 0, count = 0;
    // Without --from and --until the gift starts now and stays open until the end of 2099.
    std::string name = "禮物", itemName, from = clock_.NowJapanText(), until = "2099-12-31 23:59:59";
    // Options come in pairs after "add" and the key: i = 2 reads an option, ++i takes its value at
    // 3, and the loop moves on to 4. A repeated option overwrites the earlier one.
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            out << option << " needs a value\n" << usage;
            return 2;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (option == "--point-id") {
            ok = ReadCount(value, 1, 1'000'000, pointId);
        } else if (option == "--item-id") {
            ok = ReadCount(value, 1, 1'000'000, itemId);
        } else if (option == "--count") {
            ok = ReadCount(value, 1, PointLedger::kMaxBalance, count);
        } else if (option == "--name") {
            name = value;
        } else if (option == "--item-name") {
            itemName = value;
        } else if (option == "--from" || option == "--until") {
            // The text is assigned below even if it is malformed, but the !ok check returns before
            // it is used.
            ok = ServerClock::IsDateTimeText(value);
            (option == "--from" ? from : until) = value;
        } else {
            ok = false;
        }
        if (!ok) {
            out << "bad " << option << " " << value << "\n" << usage;
            return 2;
        }
    }
    // The two comparisons are equal when both ids or neither were given, so 5 and 7 are refused
    // just like 0 and 0. from > until compares texts, which gives time order because the format
    // runs from year to second in fixed widths; equal times are accepted.
    if ((pointId > 0) == (itemId > 0) || count == 0 || from > until) {
        out << "a gift holds either points or an item, a count, and ends after it starts\n" << usage;
        return 2;
    }
    // The id was limited to 1,000,000 above, so it fits an int.
    if (pointId > 0 && game_.PointKeyOf(static_cast<int>(pointId)).empty()) {
        out << "no point kind with id " << pointId << "\n";
        return 2;
    }
    std::optional<User> user = users_.Find(args[1]);
    if (!user) {
        out << "no user with that key\n";
        return 1;
    }
    // The id that was not given is stored as 0. Without --item-name the item carries the gift's
    // own name.
    json content = {{"item_name", itemName.empty() ? name : itemName},
                    {"point_id", pointId},
                    {"gift_item_id", itemId},
                    {"count", count}};
    // The gift store takes a list of contents; this command always passes exactly one.
    std::optional<std::int64_t> id = gifts_.Add(user->id, name, from, until, json::array({content}));
    if (!id) {
        return 1;
    }
    out << "gift " << *id << " for user " << user->id << " from " << from << " until " << until << "\n";
    return 0;
}

} // namespace server
