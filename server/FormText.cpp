#include "server/FormText.h"

namespace server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string FormText::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            // A stray "%" stays as it is, as browsers do.
            out.push_back(c);
        }
    }
    return out;
}

void FormText::Parse(std::string_view text, Fields& fields) {
    while (!text.empty()) {
        size_t end = text.find('&');
        std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        size_t equals = pair.find('=');
        std::string name = Decode(pair.substr(0, equals));
        if (fields.count(name) != 0) {
            continue;
        }
        fields.emplace(std::move(name),
                       equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
    }
}

} // namespace server
