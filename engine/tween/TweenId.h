#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The id a tween is killed or completed by: a text ("UpdateGauge") or a number.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(static_cast<std::int64_t>(value)) {}
    TweenId(std::int64_t value) : value_(value) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(std::string_view value) : value_(std::string(value)) {}
    TweenId(const char* value) : value_(std::string(value)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, std::int64_t, std::string> value_;
};

} // namespace engine
