#pragma once

#include "engine/util/FormatArg.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Composite formatting as the game's texts are written: "{0}", "{1:00}",
// "{0:#,0}", "{0,5}", "{0:yyyy/MM/dd}", with "{{" and "}}" for braces.
// An item that is malformed or names a missing argument is copied as it
// stands and logged as a warning.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args> std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

} // namespace engine
