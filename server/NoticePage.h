#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace server {

// The notice page that the game opens in its web view: the "notices" of the
// game record's settings ([{"datetime", "title", "body"}]), newest first, as
// one self-contained HTML page. Every text is escaped.
class NoticePage {
public:
    static std::string Render(const nlohmann::json& notices, const std::string& gameName);
    static std::string NotFound();
    static std::string Escape(const std::string& text);
};

} // namespace server
