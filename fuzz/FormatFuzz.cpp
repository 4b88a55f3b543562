// The composite formatter: any format text with arguments of every kind
// gives a text (a malformed item is copied as it stands).
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    (void)engine::Format(format, 12345, -0.5, std::string("小花"), true, engine::DateTime::MaxValue(),
                         static_cast<std::int64_t>(INT64_MIN), 1e300, 'c');
    (void)engine::Format(format);
    return 0;
}
