#include "server/FormText.h"

#include <vector>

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

// Decodes text into out, which may be text's own first bytes: the decoded
// form is never longer. Returns the decoded length.
size_t DecodeTo(std::string_view text, char* out) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out[n++] = ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out[n++] = static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            // A stray "%" stays as it is, as browsers do.
            out[n++] = c;
        }
    }
    return n;
}

struct Pair {
    std::string_view name;
    std::string_view value;
};

std::vector<Pair> Split(std::string_view text) {
    std::vector<Pair> pairs;
    while (!text.empty()) {
        size_t end = text.find('&');
        std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!pair.empty()) {
            size_t equals = pair.find('=');
            pairs.push_back({pair.substr(0, equals), equals == std::string_view::npos
                                                         ? std::string_view()
                                                         : pair.substr(equals + 1)});
        }
    }
    return pairs;
}

} // namespace

std::string FormText::Decode(std::string_view text) {
    std::string out(text.size(), '\0');
    out.resize(DecodeTo(text, out.data()));
    return out;
}

void FormText::Parse(std::string_view text, Fields& fields) {
    for (const Pair& pair : Split(text)) {
        fields.emplace(Decode(pair.name), Decode(pair.value));
    }
}

void FormText::ParseInPlace(std::string&& text, Fields& fields) {
    std::vector<Pair> pairs = Split(text);
    if (pairs.empty()) {
        return;
    }
    std::vector<std::string> names;
    size_t largest = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        names.push_back(Decode(pairs[i].name));
        if (pairs[i].value.size() > pairs[largest].value.size()) {
            largest = i;
        }
    }
    // The first field of a name wins, as in Parse.
    bool largestWins = true;
    for (size_t i = 0; i < largest; ++i) {
        largestWins = largestWins && names[i] != names[largest];
    }
    // Every other field is copied out while the text is intact.
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i != largest && !(largestWins && names[i] == names[largest])) {
            fields.emplace(std::move(names[i]), Decode(pairs[i].value));
        }
    }
    if (largestWins) {
        // The largest value (the save data of an upload) keeps the text's buffer.
        text.resize(DecodeTo(pairs[largest].value, text.data()));
        fields.emplace(std::move(names[largest]), std::move(text));
    }
}

} // namespace server
