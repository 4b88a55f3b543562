/*
 * Decides whether a link may be opened, by its scheme, its characters and its host, in that order.
 * Allow adds the log line for a refusal and passes the link through ForLog first.
 */
#include "platform/UrlFilter.h"

#include "engine/util/Log.h"

#include <cctype>

namespace platform {
namespace {

constexpr std::size_t kMaxLoggedLength = 200;

bool IsBlankOrControl(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

// Only text is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool UrlFilter::IsWebUrl(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // Scans the whole address, not just the host; bytes above 0x7f pass.
    for (unsigned char c : url) {
        if (IsBlankOrControl(c)) {
            return false;
        }
    }
    // The authority must name a host: "http:///x" or "http://?q" open nothing.
    const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // The host starts after the last '@', since user information may stand before it.
    const std::size_t at = authority.rfind('@');
    const std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view host = hostPort;
    const std::size_t colon = hostPort.rfind(':');
    // A ']' after the last colon means the colon belongs to an IPv6 address: "[::1]" stays whole,
    // while "[::1]:80" loses ":80".
    if (colon != std::string_view::npos && hostPort.find(']', colon) == std::string_view::npos) {
        host = hostPort.substr(0, colon);
    }
    return !host.empty();
}

bool UrlFilter::Allow(std::string_view url, std::string_view source) {
    if (IsWebUrl(url)) {
        return true;
    }
    engine::Log::Warning("Link ignored (" + std::string(source) +
                         "), not an http or https address: " + ForLog(url));
    return false;
}

std::string UrlFilter::ForLog(std::string_view url) {
    std::string text;
    for (unsigned char c : url.substr(0, kMaxLoggedLength)) {
        // Line breaks become '?', so a link cannot start a log line of its own; spaces stay.
        text += IsBlankOrControl(c) && c != ' ' ? '?' : static_cast<char>(c);
    }
    if (url.size() > kMaxLoggedLength) {
        text += "...";
    }
    return text;
}

} // namespace platform
