#pragma once

#include <string>
#include <string_view>

namespace platform {

// The one gate for links that come from outside (push data, backend fields,
// house ads): only http and https addresses are opened; anything else is
// logged and ignored.
class UrlFilter {
public:
    // True for an absolute http or https address with a host and no blanks
    // or control characters.
    static bool IsWebUrl(std::string_view url);

    // IsWebUrl, logging a rejected link with where it came from.
    static bool Allow(std::string_view url, std::string_view source);

    // The link as it may appear in a log line: control characters replaced
    // and the length bounded.
    static std::string ForLog(std::string_view url);
};

} // namespace platform
