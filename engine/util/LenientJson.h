#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A forgiving read-only view over a JSON tree, for master data that the game
// reads without checking: a missing member, an index out of range or a value
// of another type gives an empty node, whose reads are 0, 0.0, false and "".
//
//     LenientJson(tree)["steps"][3]["wait"].AsInt()
//
// Numbers read as text give their JSON text; text that is wholly a number
// reads as that number. Indexing an object by position gives its members in
// stored order (use nlohmann::ordered_json where that order matters).
// The view points into the tree, which must outlive it.
template <typename Json> class LenientJson {
public:
    LenientJson() = default;
    explicit LenientJson(const Json& json) : json_(&json) {}
    explicit LenientJson(const Json* json) : json_(json) {}

    LenientJson operator[](std::string_view key) const {
        if (!json_ || !json_->is_object()) {
            return {};
        }
        auto it = json_->find(key);
        return it == json_->end() ? LenientJson() : LenientJson(&*it);
    }
    LenientJson operator[](const char* key) const { return (*this)[std::string_view(key ? key : "")]; }
    LenientJson operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }

    template <std::integral Index>
    requires(!std::same_as<Index, bool>) LenientJson operator[](Index index) const {
        if constexpr (std::is_signed_v<Index>) {
            if (index < 0) {
                return {};
            }
        }
        if (!json_ || !(json_->is_array() || json_->is_object())) {
            return {};
        }
        auto position = static_cast<std::uint64_t>(index);
        if (position >= json_->size()) {
            return {};
        }
        if (json_->is_array()) {
            return LenientJson(&(*json_)[static_cast<std::size_t>(position)]);
        }
        auto it = json_->begin();
        for (std::uint64_t i = 0; i < position; ++i) {
            ++it;
        }
        return LenientJson(&*it);
    }

    // False for the empty node (missing member or index); true for JSON null.
    bool Exists() const { return json_ != nullptr; }
    bool HasKey(std::string_view key) const { return json_ && json_->is_object() && json_->contains(key); }
    bool IsNull() const { return !json_ || json_->is_null(); }
    bool IsObject() const { return json_ && json_->is_object(); }
    bool IsArray() const { return json_ && json_->is_array(); }
    bool IsString() const { return json_ && json_->is_string(); }
    bool IsNumber() const { return json_ && json_->is_number(); }
    bool IsBool() const { return json_ && json_->is_boolean(); }

    // Members of an object or elements of an array; 0 for anything else.
    std::size_t Count() const {
        return json_ && (json_->is_array() || json_->is_object()) ? json_->size() : 0;
    }

    double AsDouble() const {
        if (!json_) {
            return 0.0;
        }
        if (json_->is_number()) {
            return json_->template get<double>();
        }
        if (json_->is_string()) {
            return ParseNumber(json_->template get_ref<const std::string&>());
        }
        return 0.0;
    }
    float AsFloat() const { return static_cast<float>(AsDouble()); }

    // Whole numbers read exactly; fractions are cut toward zero; values
    // beyond the type's range are clamped.
    std::int64_t AsLong() const {
        if (json_ && json_->is_number_integer()) {
            if (json_->is_number_unsigned()) {
                auto value = json_->template get<std::uint64_t>();
                return value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                           ? std::numeric_limits<std::int64_t>::max()
                           : static_cast<std::int64_t>(value);
            }
            return json_->template get<std::int64_t>();
        }
        return Clamp<std::int64_t>(AsDouble());
    }
    int AsInt() const {
        std::int64_t value = AsLong();
        if (value < std::numeric_limits<int>::min()) {
            return std::numeric_limits<int>::min();
        }
        if (value > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
        return static_cast<int>(value);
    }

    // true for JSON true, a non-zero number or the text "true" (any case).
    bool AsBool() const {
        if (!json_) {
            return false;
        }
        if (json_->is_boolean()) {
            return json_->template get<bool>();
        }
        if (json_->is_number()) {
            return json_->template get<double>() != 0.0;
        }
        if (json_->is_string()) {
            const auto& text = json_->template get_ref<const std::string&>();
            return text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' &&
                   (text[2] | 0x20) == 'u' && (text[3] | 0x20) == 'e';
        }
        return false;
    }

    // Text as stored; numbers and booleans as their JSON text; "" otherwise.
    std::string AsString() const {
        if (!json_) {
            return {};
        }
        if (json_->is_string()) {
            return json_->template get<std::string>();
        }
        if (json_->is_number() || json_->is_boolean()) {
            return json_->dump();
        }
        return {};
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        if (json_ && json_->is_object()) {
            for (auto it = json_->begin(); it != json_->end(); ++it) {
                keys.push_back(it.key());
            }
        }
        return keys;
    }
    std::vector<LenientJson> Children() const {
        std::vector<LenientJson> children;
        if (json_ && (json_->is_array() || json_->is_object())) {
            for (const auto& child : *json_) {
                children.emplace_back(&child);
            }
        }
        return children;
    }

    // The underlying value, or null for the empty node.
    const Json* Get() const { return json_; }

private:
    static double ParseNumber(const std::string& text) {
        double value = 0.0;
        const char* begin = text.data();
        const char* end = begin + text.size();
        while (begin < end && *begin == ' ') {
            ++begin;
        }
        while (end > begin && end[-1] == ' ') {
            --end;
        }
        if (begin < end && *begin == '+') {
            ++begin;
        }
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
            return 0.0;
        }
        return value;
    }

    template <typename Int> static Int Clamp(double value) {
        if (std::isnan(value)) {
            return 0;
        }
        if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
            return std::numeric_limits<Int>::min();
        }
        if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
            return std::numeric_limits<Int>::max();
        }
        return static_cast<Int>(value);
    }

    const Json* json_ = nullptr;
};

template <typename Json> LenientJson(const Json&) -> LenientJson<Json>;
template <typename Json> LenientJson(const Json*) -> LenientJson<Json>;

} // namespace engine
