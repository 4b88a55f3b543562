/*
 * Checks how time-outs and the backend's base address are read from the settings, and that the
 * clock's request for the server time uses the same values. One test reads a Settings object of
 * its own; the other changes the shared current settings and records what reaches a replaced HTTP
 * function, which never answers.
 */
#include "ClockFixture.h"

#include "game/framework/BackendSettings.h"

#include "engine/util/Settings.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class BackendSettingsTest : public ClockTest {};

TEST_F(BackendSettingsTest, TimeOutsKeepTheirFractionsAndFallBackWhenUnusable) {
    struct Row {
        nlohmann::json value; // null: not set
        double seconds;
    };
    // Only numbers above zero are taken, whole or fractional. A missing value, 0, -2, the string
    // "5" and true all fall back to 20 seconds.
    for (const Row& row : {Row{0.5, 0.5}, Row{3, 3.0}, Row{nullptr, 20.0}, Row{0, 20.0}, Row{-2, 20.0},
                           Row{"5", 20.0}, Row{true, 20.0}}) {
        SCOPED_TRACE(row.value.dump());
        engine::Settings settings;
        settings.Set("/backend/baseUrl", "http://127.0.0.1:1");
        if (!row.value.is_null()) {
            settings.Set("/backend/timeoutSeconds", row.value);
        }
        const BackendSettings read = BackendSettings::Read(settings);
        EXPECT_DOUBLE_EQ(read.timeoutSeconds, row.seconds);
        EXPECT_DOUBLE_EQ(read.contentTimeoutSeconds, 300.0) << "content downloads always time out";
        EXPECT_EQ(read.baseUrl, "http://127.0.0.1:1");
    }
}

// Half a second stays half a second for the clock's time request (it was
// cut to 0, no time-out at all).
TEST_F(BackendSettingsTest, TheTimeRequestTakesTheBackendTimeOut) {
    engine::Settings& settings = engine::Settings::Current();
    // The base address ends in a slash here, which must not be doubled when the request path is
    // added.
    settings.Set("/backend/baseUrl", "http://127.0.0.1:9/");
    settings.Set("/backend/timeoutSeconds", 0.5);
    std::string url;
    double timeout = -1.0;
    DateTimeServer::SetHttpGet([&](const std::string& u, double t, auto) {
        url = u;
        timeout = t;
    });
    DateTimeServer::RequestServerTime(nullptr);
    EXPECT_DOUBLE_EQ(timeout, 0.5);
    EXPECT_EQ(url, "http://127.0.0.1:9/api/times.php");

    settings.Set("/backend/timeoutSeconds", 7);
    DateTimeServer::RequestServerTime(nullptr);
    EXPECT_DOUBLE_EQ(timeout, 7.0) << "a change of the settings is read again";
}

} // namespace
} // namespace game::test
