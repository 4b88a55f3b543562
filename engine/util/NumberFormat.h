#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Numbers as text in the way of .NET's invariant culture: standard formats
// N, F, D and G with an optional precision ("N0", "F1", "D2"), and custom
// patterns of 0, #, the point, "," for thousands groups and % ("00", "0.0",
// "#,0"). An empty format is the plain text of the number. Midpoints round
// away from zero. A format that does not fit the number gives its plain text.
class NumberFormat {
public:
    static std::string Format(std::int64_t value, std::string_view format = {});
    static std::string Format(double value, std::string_view format = {});
    // Floats keep their own shortest digits (0.85f prints as 0.85).
    static std::string Format(float value, std::string_view format = {});
};

} // namespace engine
