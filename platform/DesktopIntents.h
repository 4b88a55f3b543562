#pragma once

#include "platform/SystemIntents.h"

namespace platform {

// Intents on the desktop: mail through a mailto: address, links and store
// pages in the browser; there is no settings page of the app and no other
// app is ever installed.
class DesktopIntents : public SystemIntents {
public:
    bool OpenMail(const std::string& address, const std::string& subject, const std::string& body) override;
    bool OpenAppSettings() override;
    bool IsInstalledApp(const std::string& packageName) const override;

    // "mailto:" address with the subject and body percent-encoded.
    static std::string MailtoUrl(const std::string& address, const std::string& subject,
                                 const std::string& body);

protected:
    bool DoOpenStorePage(const std::string& url) override;
    bool DoOpenLink(const std::string& url) override;
};

} // namespace platform
