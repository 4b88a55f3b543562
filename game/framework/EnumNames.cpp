/*
 * Turns an enum's stringised member list into value and name pairs, numbering them by the
 * language's own rules so the table agrees with the enum.
 */
#include "game/framework/EnumNames.h"

#include <charconv>

namespace game::detail {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

std::vector<EnumMember> ParseEnumMembers(std::string_view list) {
    std::vector<EnumMember> members;
    int next = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A blank item, such as the space after a trailing comma, takes no number.
        if (item.empty()) {
            continue;
        }
        const std::size_t eq = item.find('=');
        std::string_view name = Trim(item.substr(0, eq));
        if (eq != std::string_view::npos) {
            std::string_view number = Trim(item.substr(eq + 1));
            int value = 0;
            std::from_chars(number.data(), number.data() + number.size(), value);
            // An explicit number restarts the count from there: "A, B = 3, C" gives A 0, B 3 and C
            // 4.
            next = value;
        }
        members.push_back({next, std::string(name)});
        ++next;
    }
    return members;
}

} // namespace game::detail
