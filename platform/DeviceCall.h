#pragma once

#include "platform/ScreenMargins.h"

#include <string>

namespace platform {

// One call on the fake device services, in the order the game made them.
struct DeviceCall {
    enum class Kind { WebViewOpen, WebViewClose, Share, Mail, AppSettings, StorePage, Link };

    Kind kind = Kind::Link;
    std::string url;
    ScreenMargins margins;
    std::string text;
    std::string link;
    std::string imagePath;
    std::string address;
    std::string subject;
    std::string body;
};

} // namespace platform
