#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Member names of enums declared with GAME_ENUM / GAME_NESTED_ENUM. Storage keys,
// JSON members and analytics names are spelled as the member names, so every
// enum that reaches text is declared through one of these macros.
struct EnumMember {
    int value;
    std::string name;
};

namespace detail {
// Parses the stringised member list "A, B = 3, C" (plain integer initialisers only).
std::vector<EnumMember> ParseEnumMembers(std::string_view list);
} // namespace detail

// A member's name, or its number in decimal when no member has that value.
template <class E> std::string EnumToName(E value) {
    for (const EnumMember& m : EnumMembers(E{})) {
        if (m.value == static_cast<int>(value)) {
            return m.name;
        }
    }
    return std::to_string(static_cast<int>(value));
}

template <class E> bool IsEnumMember(int value) {
    const auto& members = EnumMembers(E{});
    return std::any_of(members.begin(), members.end(), [&](const EnumMember& m) { return m.value == value; });
}

// The member of that name (exact, or ignoring letter case), or nothing.
template <class E> std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    for (const EnumMember& m : EnumMembers(E{})) {
        if (m.name == name || (ignoreCase && lower(m.name) == lower(name))) {
            return static_cast<E>(m.value);
        }
    }
    return std::nullopt;
}

} // namespace game

// At namespace scope: declares the enum and its member table.
#define GAME_ENUM(Name, ...)                                                                                 \
    enum class Name : int { __VA_ARGS__ };                                                                   \
    inline const std::vector<::game::EnumMember>& EnumMembers(Name) {                                        \
        static const std::vector<::game::EnumMember> members =                                               \
            ::game::detail::ParseEnumMembers(#__VA_ARGS__);                                                  \
        return members;                                                                                      \
    }

// Inside a class: the same, the table found through the enclosing class.
#define GAME_NESTED_ENUM(Name, ...)                                                                          \
    enum class Name : int { __VA_ARGS__ };                                                                   \
    friend const std::vector<::game::EnumMember>& EnumMembers(Name) {                                        \
        static const std::vector<::game::EnumMember> members =                                               \
            ::game::detail::ParseEnumMembers(#__VA_ARGS__);                                                  \
        return members;                                                                                      \
    }
