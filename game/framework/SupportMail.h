#pragma once

#include <string>

namespace game {

// What the support mail tells about the device.
struct SupportMailDevice {
    std::string deviceModel;
    std::string osText;
    std::string appVersion;
    std::string systemLanguage;
};

// A support mail ready for the mail composer.
struct SupportMail {
    std::string address;
    std::string subject;
    std::string body;
};

} // namespace game
