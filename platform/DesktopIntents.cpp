/*
 * Carries out intents by building or passing on an address and handing it to DesktopLinkOpener,
 * whose result is returned to the caller. Requests with no desktop counterpart answer false.
 */
#include "platform/DesktopIntents.h"

#include "platform/DesktopLinkOpener.h"

#include "engine/util/Log.h"

namespace platform {
namespace {

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9" and a space "%20". The unsigned char
// matters: a negative char would give a negative index into hex.
std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

} // namespace

std::string DesktopIntents::MailtoUrl(const std::string& address, const std::string& subject,
                                      const std::string& body) {
    // The address is encoded too but keeps its "@".
    std::string to = PercentEncode(address);
    // Turns "a%40b" back into "a@b". A literal "%40" in the input is not affected, because its
    // percent sign has already become "%25", giving "%2540".
    for (std::size_t at = to.find("%40"); at != std::string::npos; at = to.find("%40", at)) {
        to.replace(at, 3, "@");
    }
    return "mailto:" + to + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

bool DesktopIntents::OpenMail(const std::string& address, const std::string& subject,
                              const std::string& body) {
    return DesktopLinkOpener::Open(MailtoUrl(address, subject, body));
}

bool DesktopIntents::OpenAppSettings() {
    engine::Log::Info("The desktop has no settings page for the app");
    return false;
}

bool DesktopIntents::IsInstalledApp(const std::string& packageName) const {
    (void)packageName;
    return false;
}

bool DesktopIntents::DoOpenStorePage(const std::string& url) {
    return DesktopLinkOpener::Open(url);
}

bool DesktopIntents::DoOpenLink(const std::string& url) {
    return DesktopLinkOpener::Open(url);
}

} // namespace platform
