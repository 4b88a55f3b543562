/*
 * Turns a SaveDictionary into save-file text and back. Serialize writes plain JSON with two
 * parallel arrays, keys and values, paired by position. ReadFile loads the text within a size
 * limit and hands it to Parse, which also accepts encoded forms: it unwraps those to JSON first,
 * then checks the structure before filling the map. Unusable content and codec errors are reported
 * as SaveFileError.
 */
#include "game/framework/SaveFileFormat.h"

#include "game/framework/Base64.h"
#include "game/framework/CodecError.h"
#include "game/framework/Crypt.h"
#include "game/framework/GZipCompressor.h"

#include "engine/util/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace game {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The quotes matter: Base64 text contains none, so an encoded file cannot be mistaken for plain
// JSON.
constexpr std::string_view kKeysWord = "\"keys\"";

bool HasKeysWord(const std::string& text) {
    return text.find(kKeysWord) != std::string::npos;
}

std::string StripBom(std::string text) {
    if (text.compare(0, kBom.size(), kBom) == 0) {
        text.erase(0, kBom.size());
    }
    return text;
}

// Finds the JSON inside a text that is not plain JSON.
std::string DecodeEncodedForm(const std::string& text) {
    engine::Log::Info("平文じゃないので。BASE64です");
    const std::vector<std::uint8_t> bytes = Base64::Decode(text);
    // Starts as the file text itself, not the decoded bytes; if there is no gzip layer, that text
    // is what goes to Decrypt.
    std::string candidate = text;
    if (GZipCompressor::IsGZip(bytes)) {
        engine::Log::Info("圧縮されてました");
        // The size limit applies to the unpacked data too, so a small file cannot grow without
        // bound in memory.
        candidate = GZipCompressor::Decompress(bytes, SaveFileFormat::kMaxBytes);
    }
    if (HasKeysWord(candidate)) {
        engine::Log::Info("平文");
        return candidate;
    }
    engine::Log::Info("暗号化されたデータですね");
    engine::Log::Info("暗号状態");
    std::string json = Crypt::Decrypt(candidate);
    // Zero bytes left at the end of the decrypted text would make the JSON parser reject it.
    while (!json.empty() && json.back() == '\0') {
        json.pop_back();
    }
    return json;
}

std::vector<std::string> StringArray(const nlohmann::json& root, const char* name) {
    auto it = root.find(name);
    // A missing array or an element that is not a string rejects the file, so no value is silently
    // converted or skipped and the pairing by position holds.
    if (it == root.end() || !it->is_array()) {
        throw SaveFileError(std::string("no \"") + name + "\" array");
    }
    std::vector<std::string> out;
    out.reserve(it->size());
    for (const nlohmann::json& item : *it) {
        if (!item.is_string()) {
            throw SaveFileError(std::string("\"") + name + "\" holds a value that is not a text");
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

} // namespace

std::string SaveFileFormat::Serialize(const SaveDictionary& map) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& [key, value] : map.Entries()) {
        keys.push_back(key);
        values.push_back(value);
    }
    nlohmann::ordered_json root;
    root["keys"] = std::move(keys);
    root["values"] = std::move(values);
    std::string text(kBom);
    // Written on one line. Invalid UTF-8 is replaced instead of throwing, so one bad value does
    // not stop the save; that value reads back altered.
    text += root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    return text;
}

SaveDictionary SaveFileFormat::Parse(const std::string& fileText) {
    // Removed before the test for blank text, which would otherwise take the mark for content.
    const std::string text = StripBom(fileText);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw SaveFileError("empty");
    }
    std::string json;
    try {
        if (HasKeysWord(text)) {
            engine::Log::Info("平文なので。BASE64ではありません");
            json = text;
        } else {
            json = DecodeEncodedForm(text);
        }
    } catch (const CodecError& e) {
        throw SaveFileError(e.what());
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is handled
    // together with a root that is not an object.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw SaveFileError("not a JSON object");
    }
    const std::vector<std::string> keys = StringArray(root, "keys");
    const std::vector<std::string> values = StringArray(root, "values");
    // Fewer values than keys would leave a key without its value, so the file is refused. Surplus
    // values are ignored: 2 keys and 3 values give 2 entries.
    if (keys.size() > values.size()) {
        throw SaveFileError(std::to_string(keys.size()) + " keys but only " + std::to_string(values.size()) +
                            " values");
    }
    SaveDictionary map;
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Add refuses a key already present, whereas Set would quietly let the later value win.
        if (!map.Add(keys[i], values[i])) {
            throw SaveFileError("repeated key " + keys[i]);
        }
    }
    return map;
}

std::string SaveFileFormat::ReadAllText(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) {
        throw SaveFileError("cannot open " + path + ": " + ec.message());
    }
    if (!fs::is_regular_file(status)) {
        throw SaveFileError("not a file: " + path);
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        throw SaveFileError("cannot read " + path + ": " + ec.message());
    }
    if (size == 0) {
        throw SaveFileError("empty: " + path);
    }
    // Checked before the buffer is allocated, since the buffer takes the measured size.
    if (size > kMaxBytes) {
        throw SaveFileError("too large (" + std::to_string(size) + " bytes): " + path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SaveFileError("cannot open " + path);
    }
    // Read at most the bound, also if the file grew since it was measured.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank after it was measured, the unread rest of the buffer is cut off. Such a
    // short read is no error here; only a failing stream is.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        throw SaveFileError("cannot read " + path);
    }
    return text;
}

SaveDictionary SaveFileFormat::ReadFile(const std::string& path) {
    return Parse(ReadAllText(path));
}

} // namespace game
