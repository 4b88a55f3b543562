#pragma once

#include "game/framework/Base64.h"

#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Lists and dictionaries kept as one string in the device preference store:
// Base64 of their JSON text (self-describing, plain data only). Saving does
// not flush the store. A stored text that cannot be read as the asked type
// reads as empty, with an error logged.
class PlayerPrefsUtility {
public:
    template <class T> static std::string Serialize(const T& value) {
        return Base64::Encode(
            nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    template <class T> static std::optional<T> Deserialize(const std::string& text) {
        try {
            const nlohmann::json json = nlohmann::json::parse(Base64::DecodeToString(text));
            if (json.is_null()) {
                return std::nullopt;
            }
            return json.get<T>();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("stored collection cannot be read: ") + e.what());
            return std::nullopt;
        }
    }

    template <class T> static void SaveList(const std::string& key, const std::vector<T>& list) {
        engine::Preferences::Instance().SetString(key, Serialize(list));
    }

    template <class T> static std::vector<T> LoadList(const std::string& key) {
        return Load<std::vector<T>>(key);
    }

    template <class K, class V> static void SaveDict(const std::string& key, const std::map<K, V>& dict) {
        engine::Preferences::Instance().SetString(key, Serialize(dict));
    }

    template <class K, class V> static std::map<K, V> LoadDict(const std::string& key) {
        return Load<std::map<K, V>>(key);
    }

private:
    template <class T> static T Load(const std::string& key) {
        engine::Preferences& prefs = engine::Preferences::Instance();
        if (!prefs.HasKey(key)) {
            return T{};
        }
        return Deserialize<T>(prefs.GetString(key)).value_or(T{});
    }
};

} // namespace game
