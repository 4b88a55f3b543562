// The date-time parser: the input is a text, or a format and a text split at
// the first newline; whatever parses stays in range through the arithmetic.
#include "engine/util/DateTime.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto time = engine::DateTime::Parse(input)) {
        (void)time->AddDays(10000000).AddSeconds(-1000000000000).ToString();
    }
    const std::size_t newline = input.find('\n');
    if (newline != std::string_view::npos) {
        if (auto time = engine::DateTime::ParseExact(input.substr(newline + 1), input.substr(0, newline))) {
            (void)time->DayOfWeek();
            (void)time->ToString();
        }
    }
    return 0;
}
