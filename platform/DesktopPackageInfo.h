#pragma once

#include "platform/PackageInfo.h"

namespace platform {

// The app and machine as the desktop reports them: the app id from the
// settings ("/appId", else made from the company and product names), the
// version of AppPaths, the machine's product name and the system's name.
class DesktopPackageInfo : public PackageInfo {
public:
    std::string AppId() const override;
    std::string Version() const override;
    std::string DeviceModel() const override;
    std::string OsText() const override;
    std::string SystemLanguage() const override;
};

} // namespace platform
