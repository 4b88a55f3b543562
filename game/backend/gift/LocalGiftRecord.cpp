/*
 * Turns local gift records into the store's text and back. The format has two levels: the store
 * functions split and join whole records without looking inside them, and ToText and FromText
 * handle the fields of one record. Text fields are escaped before joining and unescaped after
 * splitting, so a separator inside a title is not taken for a real one.
 */
#include "game/backend/gift/LocalGiftRecord.h"

#include <charconv>

namespace game {

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        // The percent sign is escaped too, so a title that really contains "%2C" is stored as
        // "%252C" and comes back unchanged.
        case '%':
            out += "%25";
            break;
        case ',':
            out += "%2C";
            break;
        case '=':
            out += "%3D";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters, so "%2" at the end is copied as it stands, as are
        // unknown codes such as "%41". The text is read in one pass: "%252C" becomes "%2C" and not
        // a comma.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string code = text.substr(i + 1, 2);
            if (code == "25" || code == "2C" || code == "3D") {
                out += code == "25" ? '%' : code == "2C" ? ',' : '=';
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept: "a,,b" gives three parts and an empty text gives one. FromText
        // relies on this, since an empty title must still count as a field.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::optional<int> Number(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12x", " 12", "+12" and values outside int are refused.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string LocalGiftRecord::ToText() const {
    // The field order is the saved format and has to match the indexes in FromText. Item 12, count
    // 3, key "a,b", reason 1, title "t" and date "d" give "0,12,3,a%2Cb,1,t,d".
    return std::to_string(pointID) + "," + std::to_string(giftItemID) + "," + std::to_string(count) + "," +
           Escape(primaryKey) + "," + std::to_string(reason) + "," + Escape(title) + "," + Escape(dateTime);
}

std::optional<LocalGiftRecord> LocalGiftRecord::FromText(const std::string& text) {
    const std::vector<std::string> fields = Split(text, ',');
    if (fields.size() != 7) {
        return std::nullopt;
    }
    const std::optional<int> pointID = Number(fields[0]);
    const std::optional<int> giftItemID = Number(fields[1]);
    const std::optional<int> count = Number(fields[2]);
    const std::optional<int> reason = Number(fields[4]);
    if (!pointID || !giftItemID || !count || !reason) {
        return std::nullopt;
    }
    // The values follow the declaration order of the struct's members, so reordering those would
    // mix up the fields.
    return LocalGiftRecord{
        *pointID,           *giftItemID, *count, Unescape(fields[3]), *reason, Unescape(fields[5]),
        Unescape(fields[6])};
}

nlohmann::json LocalGiftRecord::ToJson() const {
    // The gift rows and the receive functions look values up by these names.
    return {{"pointID", pointID},       {"giftItemID", giftItemID}, {"count", count},
            {"primaryKey", primaryKey}, {"reason", reason},         {"title", title},
            {"dateTime", dateTime}};
}

std::vector<std::string> LocalGiftRecord::SplitStore(const std::string& store) {
    // Split would return one empty text here, which would then be reported as a record that cannot
    // be read.
    if (store.empty()) {
        return {};
    }
    return Split(store, '=');
}

std::string LocalGiftRecord::JoinStore(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& record : records) {
        if (!out.empty()) {
            out += '=';
        }
        out += record;
    }
    return out;
}

} // namespace game
