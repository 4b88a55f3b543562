#pragma once

#include "game/framework/EnumNames.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Image;
class SpriteAtlas;
class Text;
struct Sprite;
} // namespace engine

namespace game {

// Static helpers: image and sprite setters over the asset lookup, random hits, key-value lists as JSON, enum
// parsing, substrings by count or Shift_JIS bytes, destroying children.
class Utility {
public:
    // The sprite of a loose or built-in picture (pivot at the centre); with
    // nativeSize the image takes the sprite's size.
    static void SetImage(engine::Image& image, const std::string& path, bool nativeSize = false);
    // The sprite name from the atlas "SpriteAtlas/" + atlasName (a name that
    // already starts with "SpriteAtlas/" is taken as it is).
    static void SetImage(engine::Image& image, const std::string& name, const std::string& atlasName,
                         bool nativeSize = false);
    // Keeps SetImage(image, "name", "Atlas") from reading "Atlas" as nativeSize.
    static void SetImage(engine::Image& image, const std::string& name, const char* atlasName,
                         bool nativeSize = false) {
        SetImage(image, name, std::string(atlasName), nativeSize);
    }
    static void SetImage(engine::Image& image, const std::string& name,
                         const std::shared_ptr<engine::SpriteAtlas>& atlas, bool nativeSize = false);
    // The picture "Sprites/" + path, or null.
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& path);
    // The sprite name from the atlas "SpriteAtlas/" + atlasName, or null.
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& name, const std::string& atlasName);

    // True when a uniform random number 0..99 is below frequency (a percent chance).
    static bool IsHitRandomly(int frequency);

    // [{"Candy":1},{"HintGlasses":2}]: one object per pair, the key by its enum
    // member name (or its text), numbers as numbers, anything else as text.
    template <class K, class V>
    static std::string ParseKvpArrayToJson(const std::vector<std::pair<K, V>>& pairs) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& [key, value] : pairs) {
            nlohmann::ordered_json item = nlohmann::ordered_json::object();
            item[KeyText(key)] = ValueJson(value);
            array.push_back(std::move(item));
        }
        return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // The inverse: one pair per member of each element, in order. Nothing when
    // a key is no member of the enum or a value has another type.
    template <class K, class V, class Json>
    static std::optional<std::vector<std::pair<K, V>>> JSONArrayToKvpArray(const Json& array) {
        std::vector<std::pair<K, V>> pairs;
        if (!array.is_array()) {
            return std::nullopt;
        }
        for (const auto& element : array) {
            if (!element.is_object()) {
                return std::nullopt;
            }
            for (auto it = element.begin(); it != element.end(); ++it) {
                std::optional<K> key = ParseKey<K>(it.key());
                if (!key) {
                    return std::nullopt;
                }
                try {
                    pairs.emplace_back(*key, it.value().template get<V>());
                } catch (const nlohmann::json::exception&) {
                    return std::nullopt;
                }
            }
        }
        return pairs;
    }

    // The member of exactly that name, or nothing.
    template <class E> static std::optional<E> StringToEnum(std::string_view name) {
        return EnumFromName<E>(name);
    }

    // The first count characters.
    static std::string SubstringAtCount(std::string_view text, int count);
    // The longest start of text that takes at most bytes in Shift_JIS.
    static std::string SubstringAtByte(std::string_view text, int bytes);

    // Flashes a text: colour at once, 0.1 s, back to its colour before, 0.1 s;
    // count times; then callback. Bound to the text's lifetime.
    static engine::Sequence TextFlash(engine::Text& text, const engine::Color& colour, int count,
                                      std::function<void()> callback = {});

    // Destroys every child object of object (at the end of the frame).
    static void ChildAllDestroy(engine::GameObject& object);

private:
    template <class K> static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            return EnumToName(key);
        } else if constexpr (std::is_arithmetic_v<K>) {
            return std::to_string(key);
        } else {
            return std::string(key);
        }
    }
    template <class V> static nlohmann::ordered_json ValueJson(const V& value) {
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
            return value;
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? "True" : "False";
        } else {
            return std::string(value);
        }
    }
    template <class K> static std::optional<K> ParseKey(const std::string& text) {
        if constexpr (std::is_enum_v<K>) {
            return EnumFromName<K>(text);
        } else if constexpr (std::is_integral_v<K>) {
            try {
                return static_cast<K>(std::stoll(text));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else {
            return K(text);
        }
    }
};

} // namespace game
