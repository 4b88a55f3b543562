/*
 * Builds complete HTML pages as strings from a JSON list of notices. Render picks out the usable
 * entries, sorts them by date and joins them to a shared page head; NotFound puts a fixed message
 * behind the same head. Text from the notices and the game name passes through Escape before it
 * enters the markup.
 */
#include "server/NoticePage.h"

#include <algorithm>
#include <vector>

namespace server {

using nlohmann::json;

namespace {

// Ends with the body element open, so whoever starts a page with it must append the closing body
// and html tags.
const char* kHead =
    "<!DOCTYPE html>\n<html lang=\"zh-Hant\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    "<title>公告</title><style>body{font-family:sans-serif;margin:0;padding:12px;"
    "background:#fff8f8;color:#333}h1{font-size:20px}article{background:#fff;border-radius:8px;"
    "padding:10px 12px;margin:10px 0;box-shadow:0 1px 3px #0002}time{color:#999;"
    "font-size:12px}h2{font-size:16px;margin:4px 0}</style></head><body>\n";

// A missing member and one of another type both read as empty. A notice with a numeric title
// therefore still appears, with an empty heading, and one without a date sorts last.
std::string Text(const json& notice, const char* name) {
    auto it = notice.find(name);
    return it != notice.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Goes through the source once and writes to a second string, so the ampersands it inserts are not
// escaped again. Multi-byte UTF-8 passes unchanged, since none of its bytes equals an ASCII
// character.
std::string NoticePage::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        // Keeps the line breaks of a notice body, which HTML would otherwise show as spaces.
        case '\n':
            out += "<br>";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string NoticePage::Render(const json& notices, const std::string& gameName) {
    // Works on copies, because the caller's list is const and must keep its order. The stable sort
    // leaves notices with the same date in their given order.
    std::vector<json> list;
    if (notices.is_array()) {
        for (const json& notice : notices) {
            if (notice.is_object()) {
                list.push_back(notice);
            }
        }
    }
    // Date texts "yyyy-MM-dd HH:mm:ss" sort as texts.
    std::stable_sort(list.begin(), list.end(),
                     [](const json& a, const json& b) { return Text(a, "datetime") > Text(b, "datetime"); });
    std::string page = kHead;
    page += "<h1>" + Escape(gameName.empty() ? std::string("公告") : gameName + " 公告") + "</h1>\n";
    if (list.empty()) {
        page += "<p>目前沒有公告。</p>\n";
    }
    for (const json& notice : list) {
        page += "<article><time>" + Escape(Text(notice, "datetime")) + "</time><h2>" +
                Escape(Text(notice, "title")) + "</h2><p>" + Escape(Text(notice, "body")) +
                "</p></article>\n";
    }
    return page + "</body></html>\n";
}

std::string NoticePage::NotFound() {
    return std::string(kHead) + "<p>找不到這個遊戲的公告。</p></body></html>\n";
}

} // namespace server
