/*
 * Reads values out of dialog definitions in JSON without failing on missing keys or wrong types.
 * Child is the base of the other readers: it yields a shared null when there is nothing to find,
 * and each reader turns that into its own default.
 */
#include "game/framework/DialogDefinition.h"

namespace game {
namespace {

const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

float NumberOf(const nlohmann::json& value) {
    return value.is_number() ? value.get<float>() : 0.0f;
}

} // namespace

// A key that is present but holds null counts as missing.
bool DialogDefinition::Has(const nlohmann::json& node, const char* key) {
    return !Child(node, key).is_null();
}

// The reference points into node or to the shared null, so it must not outlive node. Since a
// non-object also gives null, lookups can be chained.
const nlohmann::json& DialogDefinition::Child(const nlohmann::json& node, const char* key) {
    if (!node.is_object()) {
        return NullJson();
    }
    auto it = node.find(key);
    return it == node.end() ? NullJson() : *it;
}

std::string DialogDefinition::Text(const nlohmann::json& node, const char* key) {
    const nlohmann::json& value = Child(node, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

float DialogDefinition::Number(const nlohmann::json& node, const char* key) {
    return NumberOf(Child(node, key));
}

// Fractions are cut toward zero: 2.7 gives 2 and -2.7 gives -2.
int DialogDefinition::Integer(const nlohmann::json& node, const char* key) {
    const nlohmann::json& value = Child(node, key);
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    return value.is_number() ? static_cast<int>(value.get<double>()) : 0;
}

bool DialogDefinition::Flag(const nlohmann::json& node, const char* key) {
    const nlohmann::json& value = Child(node, key);
    return value.is_boolean() && value.get<bool>();
}

const nlohmann::json& DialogDefinition::List(const nlohmann::json& node, const char* key) {
    const nlohmann::json& value = Child(node, key);
    return value.is_array() ? value : EmptyArray();
}

// No object gives none, but a missing coordinate reads as 0.
std::optional<engine::Vector2> DialogDefinition::Pair(const nlohmann::json& node, const char* key,
                                                      const char* xKey, const char* yKey) {
    const nlohmann::json& value = Child(node, key);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return engine::Vector2{Number(value, xKey), Number(value, yKey)};
}

engine::Vector2 DialogDefinition::Scale(const nlohmann::json& node) {
    const nlohmann::json& value = Child(node, "Scale");
    if (value.is_array()) {
        const float x = value.size() > 0 ? NumberOf(value[0]) : 0.0f;
        const float y = value.size() > 1 ? NumberOf(value[1]) : 0.0f;
        return {x, y};
    }
    if (value.is_object()) {
        return {Number(value, "X"), Number(value, "Y")};
    }
    const float both = NumberOf(value);
    return {both, both};
}

// Both codes are expected without the "#", as it is added here.
std::string DialogDefinition::ColorCode(const std::string& hex, const std::string& fallbackHex) {
    return "#" + (hex.empty() ? fallbackHex : hex);
}

} // namespace game
