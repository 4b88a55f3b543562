#pragma once

#include "engine/util/DateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite format: a whole number, a real number, text or
// a date-time. Built implicitly from the usual types.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, double, float, std::string, DateTime>;

    template <std::integral Int>
    requires(!std::same_as<Int, bool> && !std::same_as<Int, char>) FormatArg(Int value)
        : value_(static_cast<std::int64_t>(value)) {}
    // As .NET writes booleans.
    FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(const DateTime& value) : value_(value) {}

    const Value& Get() const { return value_; }

    // The argument as text under an item's format (the part after ':').
    std::string ToString(std::string_view format = {}) const;

private:
    Value value_;
};

} // namespace engine
