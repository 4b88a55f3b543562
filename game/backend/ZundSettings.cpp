/*
 * Reads the backend client's hosts, keys, time-out and catalogues from the loaded settings. Each
 * call looks its value up again through Settings::Current() or BackendSettings::Current(), so
 * nothing is cached here. Catalogue turns JSON arrays into typed lists, with helpers that replace
 * missing or mistyped members by fallbacks.
 */
#include "game/backend/ZundSettings.h"

#include "game/framework/BackendSettings.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace game {
namespace {

std::string Text(const std::string& pointer) {
    return engine::Settings::Current().GetString(pointer);
}

// A missing member and one of another type both give an empty text, so a number under "Name" does
// not throw.
std::string TextOf(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts whole JSON numbers only: 5 is taken, while 5.0 and "5" give the fallback.
int IntOf(const nlohmann::json& node, const char* name, int fallback) {
    auto it = node.find(name);
    return it != node.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

} // namespace

std::string ZundSettings::ProductionHost() {
    return Text("/zund/productionHost");
}
std::string ZundSettings::TestHost() {
    return Text("/zund/testHost");
}
std::string ZundSettings::LocalBaseUrl() {
    return BackendSettings::Current().baseUrl;
}
std::string ZundSettings::ProductionContentHost() {
    return Text("/zund/productionContentHost");
}
std::string ZundSettings::TestContentHost() {
    return Text("/zund/testContentHost");
}
// A host set under "/zund" wins; only an empty one falls back to the backend settings' content
// address.
std::string ZundSettings::LocalContentHost() {
    std::string host = Text("/zund/localContentHost");
    return host.empty() ? BackendSettings::Current().contentBaseUrl : host;
}
std::string ZundSettings::OfficialSnsUrl() {
    return Text("/zund/officialSnsUrl");
}
std::string ZundSettings::AesKey() {
    return Text("/zund/aesKey");
}
std::string ZundSettings::AesIV() {
    return Text("/zund/aesIV");
}

// Comes from the general backend settings, not from "/zund".
double ZundSettings::TimeoutSeconds() {
    return BackendSettings::Current().timeoutSeconds;
}

// The server name becomes the last step of a JSON pointer, so "test" reads
// "/zund/catalogues/test". An unknown server gives an empty catalogue and a warning.
ZundCatalogue ZundSettings::Catalogue(const std::string& server) {
    ZundCatalogue catalogue;
    const nlohmann::json& root = engine::Settings::Current().Json();
    const nlohmann::json::json_pointer pointer("/zund/catalogues/" + server);
    // The test comes first because at() throws on a path that does not exist.
    if (!root.contains(pointer) || !root.at(pointer).is_object()) {
        engine::Log::Warning("no item and point catalogue for server " + server);
        return catalogue;
    }
    const nlohmann::json& node = root.at(pointer);
    // Items and points are read independently: if one array is missing, its list stays empty and
    // the other is still filled. Entries keep the file's order, and those that are not objects are
    // left out.
    if (auto items = node.find("items"); items != node.end() && items->is_array()) {
        for (const nlohmann::json& e : *items) {
            if (e.is_object()) {
                catalogue.items.push_back(
                    {IntOf(e, "ID", 0), TextOf(e, "Name"), TextOf(e, "FileName"), TextOf(e, "Description")});
            }
        }
    }
    if (auto points = node.find("points"); points != node.end() && points->is_array()) {
        for (const nlohmann::json& e : *points) {
            if (e.is_object()) {
                // {"ID": 3, "Max": "10"} gives ID 3 and Max -1, as the quoted number is not an
                // integer.
                catalogue.points.push_back({IntOf(e, "ID", 0), TextOf(e, "PointKey"), TextOf(e, "Name"),
                                            TextOf(e, "FileName"), TextOf(e, "Description"),
                                            IntOf(e, "Max", -1)});
            }
        }
    }
    return catalogue;
}

} // namespace game
