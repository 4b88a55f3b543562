/*
 * Checks which addresses count as web links and that the device honours the answer. One table
 * drives both the direct filter test and the test of the three opening calls, so a new row covers
 * both. The remaining tests look at what is logged for a refused link and what is recorded for an
 * accepted one.
 */
#include "platform/UrlFilter.h"
#include "platform/FakeDevice.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>

using platform::DeviceCall;
using platform::FakeDevice;
using platform::UrlFilter;

namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

// Accepted rows show that scheme case does not matter and that a port, user part or bracketed IPv6
// host is fine. Refused rows include other schemes, a missing "//", an empty host even when a port
// follows, and blanks or line breaks anywhere, the first character included.
const UrlCase kCases[] = {
    {"https://example.com/", true},
    {"http://example.com", true},
    {"HTTPS://Example.com/path?q=1#top", true},
    {"https://example.com:8443/x", true},
    {"https://user@example.com/", true},
    {"http://[::1]:8080/", true},
    {"http://127.0.0.1:8080/zund/infos/list/1?platform_id=99", true},
    {"", false},
    {"example.com", false},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"intent://scan/#Intent;scheme=zxing;end", false},
    {"market://details?id=x", false},
    {"mailto:someone@example.com", false},
    {"ftp://example.com/", false},
    {"https:example.com", false},
    {"https://", false},
    {"http:///path", false},
    {"https://?q=1", false},
    {"https://:443/", false},
    {"https://example.com/a b", false},
    {"https://example.com/\nx", false},
    {" https://example.com/", false},
    {"-https://example.com/", false},
};

} // namespace

TEST(UrlFilter, OnlyHttpAndHttpsAddressesPass) {
    for (const UrlCase& c : kCases) {
        // The quotes make an empty address or a leading blank visible in a failure message.
        EXPECT_EQ(UrlFilter::IsWebUrl(c.url), c.allowed) << '"' << c.url << '"';
    }
}

TEST(UrlFilter, EveryLinkOpeningPathUsesTheFilter) {
    engine::Log::SetCapture(true);
    for (const UrlCase& c : kCases) {
        // A new device for each row starts with no calls, so the count below is exactly 3 or 0.
        FakeDevice device;
        EXPECT_EQ(device.OpenLink(c.url), c.allowed) << c.url;
        EXPECT_EQ(device.OpenStorePage(c.url), c.allowed) << c.url;
        EXPECT_EQ(device.Open(c.url, {1, 2, 3, 4}), c.allowed) << c.url;
        // A refused link never reaches the opener.
        EXPECT_EQ(device.Calls().size(), c.allowed ? 3u : 0u) << c.url;
        EXPECT_EQ(device.IsOpen(), c.allowed) << c.url;
    }
    engine::Log::SetCapture(false);
}

TEST(UrlFilter, RefusedLinkIsLoggedWithoutControlCharacters) {
    engine::Log::SetCapture(true);
    // Drops text captured by earlier tests, so the match below can come only from this link.
    engine::Log::ClearCapture();
    FakeDevice device;
    EXPECT_FALSE(device.OpenLink("javascript:x\r\nforged line"));
    const std::string log = engine::Log::Captured();
    engine::Log::SetCapture(false);
    // CR and LF each turn into one question mark, hence two in a row, and the entry stays on one
    // line.
    EXPECT_NE(log.find("not an http or https address: javascript:x??forged line"), std::string::npos) << log;
}

TEST(UrlFilter, AllowedLinkIsRecordedAsPassed) {
    FakeDevice device;
    ASSERT_TRUE(device.OpenLink("https://example.com/house?id=3"));
    ASSERT_TRUE(device.Open("https://example.com/notice", {10, 20, 30, 40}));
    ASSERT_EQ(device.Calls().size(), 2u);
    EXPECT_EQ(device.Calls()[0].kind, DeviceCall::Kind::Link);
    EXPECT_EQ(device.Calls()[0].url, "https://example.com/house?id=3");
    EXPECT_EQ(device.Calls()[1].kind, DeviceCall::Kind::WebViewOpen);
    EXPECT_EQ(device.Calls()[1].margins, (platform::ScreenMargins{10, 20, 30, 40}));
}
