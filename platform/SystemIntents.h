#pragma once

#include <string>

namespace platform {

// What the game asks the operating system to open: the mail composer, the
// app's settings page, the store page and links in the browser. Store pages
// and links are opened only when they are http or https addresses; each
// call returns false when nothing could be opened.
class SystemIntents {
public:
    virtual ~SystemIntents() = default;

    virtual bool OpenMail(const std::string& address, const std::string& subject,
                          const std::string& body) = 0;
    virtual bool OpenAppSettings() = 0;
    bool OpenStorePage(const std::string& url);
    bool OpenLink(const std::string& url);
    // Whether an app with this package name is installed.
    virtual bool IsInstalledApp(const std::string& packageName) const = 0;

protected:
    virtual bool DoOpenStorePage(const std::string& url) = 0;
    virtual bool DoOpenLink(const std::string& url) = 0;
};

} // namespace platform
