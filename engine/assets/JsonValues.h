#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Template value forms: colours as "#rrggbb", "#rrggbbaa" or [r, g, b, a]
// in 0..1; vectors as [x, y].
class JsonValues {
public:
    static bool ReadColor(const nlohmann::json& json, Color& out);
    static bool ReadVector2(const nlohmann::json& json, Vector2& out);
    static bool ParseHexColor(const std::string& text, Color& out);
};

} // namespace engine
