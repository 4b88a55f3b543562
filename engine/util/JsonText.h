#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// The outcome of reading JSON text: the value when ok, else a reason.
template <typename Json> struct JsonResult {
    bool ok = false;
    Json value;
    std::string error;

    explicit operator bool() const { return ok; }
};

// Reading and writing JSON text without exceptions. A UTF-8 byte-order mark
// at the start of the text is skipped.
class JsonText {
public:
    static JsonResult<nlohmann::json> Parse(std::string_view text);
    // Objects keep their members in the order of the text.
    static JsonResult<nlohmann::ordered_json> ParseOrdered(std::string_view text);

    static JsonResult<nlohmann::json> ReadFile(const std::string& path);
    static JsonResult<nlohmann::ordered_json> ReadOrderedFile(const std::string& path);

    // Compact text (or indented when indent >= 0); invalid UTF-8 in strings
    // is replaced rather than failing.
    static std::string Dump(const nlohmann::json& json, int indent = -1);
    static std::string Dump(const nlohmann::ordered_json& json, int indent = -1);

    static std::string_view StripBom(std::string_view text);
};

} // namespace engine
