#pragma once

#include <string>

namespace platform {

// What the device says about the app and itself.
class PackageInfo {
public:
    virtual ~PackageInfo() = default;
    virtual std::string AppId() const = 0;
    virtual std::string Version() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OsText() const = 0;
    // The system language's English name, e.g. "Chinese".
    virtual std::string SystemLanguage() const = 0;
};

} // namespace platform
