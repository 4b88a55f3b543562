/*
 * Turns an argument into text by visiting the variant: numbers go to NumberFormat with the item's
 * format, text ignores the format and comes back whole, and a date-time uses its own default form
 * when the format is empty.
 */
#include "engine/util/FormatArg.h"

#include "engine/util/NumberFormat.h"

namespace engine {

std::string FormatArg::ToString(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::int64_t v) const { return NumberFormat::Format(v, format); }
        std::string operator()(double v) const { return NumberFormat::Format(v, format); }
        std::string operator()(float v) const { return NumberFormat::Format(v, format); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const DateTime& v) const {
            return format.empty() ? v.ToString() : v.ToString(format);
        }
    };
    return std::visit(Visitor{format}, value_);
}

} // namespace engine
