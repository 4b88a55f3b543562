#pragma once

#include <map>
#include <string>

namespace platform {

// One incoming push message.
struct PushMessage {
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

} // namespace platform
