/*
 * Fills two in-memory JSON objects, dialog definitions keyed by dialog name and defaults keyed by
 * skeleton name, and answers lookups from them. Files are merged key by key, so loading order
 * decides which duplicate wins, and a lookup gives null JSON for a name that is not there.
 */
#include "game/framework/DialogDefinitions.h"

#include "game/framework/BuiltInText.h"
#include "game/framework/DialogDefinition.h"
#include "game/framework/EnumNames.h"

#include "engine/util/Log.h"

namespace game {

using json = nlohmann::json;

void DialogDefinitions::LoadAll() {
    for (const EnumMember& member : EnumMembers(DialogsJson{})) {
        Load(static_cast<DialogsJson>(member.value));
    }
    LoadSettings();
}

void DialogDefinitions::Load(DialogsJson dialogsJson) {
    const std::string path = "infos/" + EnumToName(dialogsJson);
    std::optional<std::string> text = BuiltInText::Load(path);
    if (!text) {
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below just as an array would.
    json file = json::parse(*text, nullptr, false);
    if (!file.is_object()) {
        engine::Log::Error(path + " is not a JSON object; its dialogs are skipped");
        return;
    }
    for (auto& [key, value] : file.items()) {
        infos_[key] = value; // a later file replaces the whole definition
    }
}

void DialogDefinitions::LoadSettings() {
    if (auto text = BuiltInText::Load("infos/DialogSettings")) {
        json settings = json::parse(*text, nullptr, false);
        if (settings.is_object()) {
            settings_ = std::move(settings);
        } else {
            engine::Log::Error("infos/DialogSettings is not a JSON object");
        }
    }
}

bool DialogDefinitions::Has(Dialog::Name dialogID) const {
    const std::string key = EnumToName(dialogID);
    // contains has to come before the subscript: on a const json, operator[] with a missing key is
    // undefined behaviour.
    return IsEnumMember<Dialog::Name>(static_cast<int>(dialogID)) && infos_.contains(key) &&
           infos_[key].is_object();
}

const json& DialogDefinitions::Of(Dialog::Name dialogID) const {
    return DialogDefinition::Child(infos_, EnumToName(dialogID).c_str());
}

const json& DialogDefinitions::DefaultsOf(const std::string& basePrefab) const {
    return DialogDefinition::Child(settings_, basePrefab.c_str());
}

} // namespace game
