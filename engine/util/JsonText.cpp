/*
 * Wraps nlohmann's parser and serializer so that parse errors come back as results instead of
 * exceptions. The public methods only choose between the plain and the ordered JSON type and share
 * one template each for parsing, reading and dumping. A file is read whole and then takes the same
 * path as text passed in directly.
 */
#include "engine/util/JsonText.h"

#include "engine/util/FileBytes.h"

namespace engine {
namespace {

template <typename Json> JsonResult<Json> ParseAs(std::string_view text) {
    JsonResult<Json> result;
    text = JsonText::StripBom(text);
    try {
        result.value = Json::parse(text.begin(), text.end());
        result.ok = true;
    } catch (const nlohmann::json::exception& e) {
        // A failed result carries a null value beside the reason.
        result.value = Json();
        result.error = e.what();
    }
    return result;
}

template <typename Json> JsonResult<Json> ReadAs(const std::string& path) {
    const std::optional<std::string> text = FileBytes::Read(path);
    if (!text) {
        JsonResult<Json> result;
        result.error = "cannot open " + path;
        return result;
    }
    JsonResult<Json> result = ParseAs<Json>(*text);
    if (!result.ok) {
        // The parser's message speaks only of the text, so the path is put in front to tell which
        // file failed.
        result.error = path + ": " + result.error;
    }
    return result;
}

template <typename Json> std::string DumpAs(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string_view JsonText::StripBom(std::string_view text) {
    // Only a complete three-byte mark is removed, and the result still points into the caller's
    // buffer.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    return text;
}

JsonResult<nlohmann::json> JsonText::Parse(std::string_view text) {
    return ParseAs<nlohmann::json>(text);
}

JsonResult<nlohmann::ordered_json> JsonText::ParseOrdered(std::string_view text) {
    return ParseAs<nlohmann::ordered_json>(text);
}

JsonResult<nlohmann::json> JsonText::ReadFile(const std::string& path) {
    return ReadAs<nlohmann::json>(path);
}

JsonResult<nlohmann::ordered_json> JsonText::ReadOrderedFile(const std::string& path) {
    return ReadAs<nlohmann::ordered_json>(path);
}

std::string JsonText::Dump(const nlohmann::json& json, int indent) {
    return DumpAs(json, indent);
}

std::string JsonText::Dump(const nlohmann::ordered_json& json, int indent) {
    return DumpAs(json, indent);
}

} // namespace engine
