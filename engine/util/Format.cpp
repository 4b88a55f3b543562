/*
 * Fills "{index,alignment:format}" items in a text with arguments. FormatArgs walks the text,
 * copies plain characters and hands the inside of each item to ParseItem, then pads the argument's
 * own text through Aligned. A malformed item or an index without an argument is logged and copied
 * unchanged, so the rest of the text is still formatted.
 */
#include "engine/util/Format.h"

#include "engine/util/Log.h"

#include <cstdlib>

namespace engine {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter pads as
// one character.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

struct Item {
    size_t index = 0;
    int alignment = 0;
    // A view into the format string, valid only as long as that text lives.
    std::string_view format;
};

bool ParseNumber(std::string_view text, long long& value) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // Six digits at most keep the value well inside int, which ParseItem casts the alignment to.
    if (text.empty() || text.size() > 6) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    return true;
}

// The inside of "{...}": index[,alignment][:format].
bool ParseItem(std::string_view inside, Item& item) {
    // The first colon ends the head, so commas after it belong to the format: "0,-8:a,b" gives
    // index 0, alignment -8 and format "a,b".
    size_t colon = inside.find(':');
    std::string_view head = inside.substr(0, colon);
    item.format = colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
    size_t comma = head.find(',');
    long long index = 0;
    if (!ParseNumber(head.substr(0, comma), index) || index < 0) {
        return false;
    }
    item.index = static_cast<size_t>(index);
    if (comma != std::string_view::npos) {
        long long alignment = 0;
        if (!ParseNumber(head.substr(comma + 1), alignment)) {
            return false;
        }
        item.alignment = static_cast<int>(alignment);
    }
    return true;
}

// Pads but does not cut: "ab" at 5 gets three spaces in front, at -5 three behind.
std::string Aligned(std::string text, int alignment) {
    size_t width = static_cast<size_t>(std::abs(alignment));
    size_t length = CodePoints(text);
    if (length >= width) {
        return text;
    }
    std::string pad(width - length, ' ');
    return alignment < 0 ? text + pad : pad + text;
}

} // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Both "}}" and a lone "}" print one brace.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                ++i;
            }
            out.push_back('}');
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        Item item;
        if (close == std::string_view::npos || !ParseItem(format.substr(i + 1, close - i - 1), item) ||
            item.index >= args.size()) {
            size_t end = close == std::string_view::npos ? format.size() : close + 1;
            Log::Warning("format: bad item " + std::string(format.substr(i, end - i)) + " in \"" +
                         std::string(format) + "\"");
            out += format.substr(i, end - i);
            // The loop's ++i then lands just after the copied text.
            i = end - 1;
            continue;
        }
        out += Aligned(args[item.index].ToString(item.format), item.alignment);
        i = close;
    }
    return out;
}

} // namespace engine
