/*
 * Holds one JSON object and answers typed lookups by JSON pointer. LoadFile and LoadJson replace
 * the whole object and Set changes one value; each success raises the revision. The getters go
 * through Find, which turns a bad or unmatched pointer into null, so callers get their fallback
 * instead of an exception.
 */
#include "engine/util/Settings.h"

#include "engine/util/FileBytes.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

namespace engine {

Settings& Settings::Current() {
    static Settings settings = [] {
        Settings s;
        // A failed load is only logged; the settings then stay an empty object and lookups give
        // their fallbacks.
        s.LoadFile(DefaultFile());
        return s;
    }();
    return settings;
}

std::string Settings::DefaultFile() {
#ifdef GAME_DEFAULT_SETTINGS_FILE
    return GAME_DEFAULT_SETTINGS_FILE;
#else
    // A relative path, so it depends on the working directory.
    return "config/settings.json";
#endif
}

bool Settings::LoadFile(const std::string& path) {
    const std::optional<std::string> text = FileBytes::Read(path);
    if (!text) {
        Log::Error("settings file not found: " + path);
        return false;
    }
    JsonResult<nlohmann::json> parsed = JsonText::Parse(*text);
    if (!parsed || !parsed.value.is_object()) {
        Log::Error("settings file is not a JSON object: " + path);
        return false;
    }
    // Reached only after parsing and the object check, so a bad file leaves both the old settings
    // and the revision alone.
    json_ = std::move(parsed.value);
    ++revision_;
    return true;
}

void Settings::LoadJson(const nlohmann::json& json) {
    json_ = json.is_object() ? json : nlohmann::json::object();
    ++revision_;
}

// The returned pointer leads into json_ and must not be kept across a load or Set.
const nlohmann::json* Settings::Find(const std::string& pointer) const {
    try {
        nlohmann::json::json_pointer ptr(pointer);
        if (!json_.contains(ptr)) {
            return nullptr;
        }
        return &json_.at(ptr);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

bool Settings::Has(const std::string& pointer) const {
    return Find(pointer) != nullptr;
}

std::string Settings::GetString(const std::string& pointer, const std::string& fallback) const {
    const nlohmann::json* v = Find(pointer);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& pointer, int fallback) const {
    const nlohmann::json* v = Find(pointer);
    // Any number is accepted, and a fraction is cut off: 2.7 reads as 2.
    return v && v->is_number() ? v->get<int>() : fallback;
}

double Settings::GetDouble(const std::string& pointer, double fallback) const {
    const nlohmann::json* v = Find(pointer);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& pointer, bool fallback) const {
    const nlohmann::json* v = Find(pointer);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Settings::Set(const std::string& pointer, const nlohmann::json& value) {
    try {
        // Throws when the path runs through a plain value, as "/a/b" does when "a" is a number;
        // the revision then stays.
        json_[nlohmann::json::json_pointer(pointer)] = value;
        ++revision_;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("settings: cannot set " + pointer + ": " + e.what());
    }
}

} // namespace engine
