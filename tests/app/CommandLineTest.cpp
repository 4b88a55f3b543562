/*
 * Checks how command-line arguments become options, with one accepted list read back value by
 * value and a table of refused lists compared with their exact error text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryFlag) {
    const auto r =
        CommandLine::Parse({"--headless", "--data-dir", "/tmp/d", "--settings", "s.json", "--backend",
                            "http://127.0.0.1:9/", "--frames", "12", "--dt", "0.05", "--seed", "7"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.settingsFile, "s.json");
    EXPECT_EQ(*r.options.backendUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(*r.options.frames, 12);
    EXPECT_FLOAT_EQ(*r.options.dt, 0.05f);
    // --seconds was not given, so its option must stay empty. It could not join the list above,
    // because it is refused beside --frames.
    EXPECT_FALSE(r.options.seconds);
    EXPECT_EQ(*r.options.seed, 7);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // NaN has its own row because it fails every comparison, so a test such as value <= 0 would
    // let it through. Zero is refused for --seconds, and a negative --frames counts as no whole
    // number.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
        {{"--frames", "-1"}, "--frames needs a whole number, not '-1'"},
        {{"--seed", "x"}, "--seed needs a whole number, not 'x'"},
        {{"--seconds", "0"}, "--seconds needs a positive number of seconds, not '0'"},
        {{"--dt", "nan"}, "--dt needs a positive number of seconds, not 'nan'"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames cannot be used together"},
    };
    for (const auto& c : cases) {
        const auto r = CommandLine::Parse(c.args);
        EXPECT_EQ(r.error, c.message);
    }
}
