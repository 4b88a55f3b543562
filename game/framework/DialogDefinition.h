#pragma once

#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game {

// Reads the dialog definition and defaults files: a key that is absent or
// null counts as absent, an absent text as "", an absent number as 0 and an
// absent flag as false. Wrong types read as absent.
class DialogDefinition {
public:
    static bool Has(const nlohmann::json& node, const char* key);
    // The member when node is an object holding a non-null value; else null json.
    static const nlohmann::json& Child(const nlohmann::json& node, const char* key);
    static std::string Text(const nlohmann::json& node, const char* key);
    static float Number(const nlohmann::json& node, const char* key);
    static int Integer(const nlohmann::json& node, const char* key);
    static bool Flag(const nlohmann::json& node, const char* key);
    // An array member, or an empty array.
    static const nlohmann::json& List(const nlohmann::json& node, const char* key);
    // {xKey, yKey} when node[key] is an object.
    static std::optional<engine::Vector2> Pair(const nlohmann::json& node, const char* key, const char* xKey,
                                               const char* yKey);
    // An image's "Scale": a number for both axes, [x, y] or {"X", "Y"}; absent reads 0.
    static engine::Vector2 Scale(const nlohmann::json& node);
    // "#" + hex when not empty, else "#" + fallback hex.
    static std::string ColorCode(const std::string& hex, const std::string& fallbackHex);
};

} // namespace game
