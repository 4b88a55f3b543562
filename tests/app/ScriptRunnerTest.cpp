/*
 * Checks the parser of the play scripts: Parse turns text into a list of commands and returns
 * true, or returns false with an error that names the line. Nothing is executed here; the tests
 * look at the parsed fields and the messages.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

using app::ScriptCommand;
using app::ScriptRunner;

TEST(ScriptRunnerTest, ParsesEveryCommand) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // The text has 14 lines but gives 12 commands, as the comment and the blank line produce none.
    ASSERT_TRUE(ScriptRunner::Parse("# comment\n\n"
                                    "tap Canvas/Dialog(Clone)/Btn Close\n"
                                    "drag Canvas/Scroll 0 -120.5\n"
                                    "key back\n"
                                    "wait 1.5\n"
                                    "shot out/a.png\n"
                                    "expect Canvas/Header active\n"
                                    "expect Canvas/Footer inactive\n"
                                    "expect Canvas/Title text=你好 世界\n"
                                    "pause\n"
                                    "resume\n"
                                    "screen Quest\n"
                                    "dt 0.05\n",
                                    commands, error))
        << error;
    // An ASSERT, because the checks below index up to commands[11].
    ASSERT_EQ(commands.size(), 12u);
    // The path runs to the end of the line, so an object name may contain a space.
    EXPECT_EQ(commands[0].path, "Canvas/Dialog(Clone)/Btn Close");
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].path, "Canvas/Scroll");
    EXPECT_FLOAT_EQ(commands[1].dy, -120.5f);
    EXPECT_EQ(commands[2].kind, ScriptCommand::Kind::Back);
    EXPECT_DOUBLE_EQ(commands[3].seconds, 1.5);
    EXPECT_EQ(commands[4].file, "out/a.png");
    EXPECT_EQ(commands[6].check, ScriptCommand::Check::Inactive);
    EXPECT_EQ(commands[7].check, ScriptCommand::Check::Text);
    // Everything after text= is kept, inner space included.
    EXPECT_EQ(commands[7].text, "你好 世界");
    EXPECT_EQ(commands[8].kind, ScriptCommand::Kind::Pause);
    EXPECT_EQ(commands[9].kind, ScriptCommand::Kind::Resume);
    EXPECT_EQ(commands[10].kind, ScriptCommand::Kind::Screen);
    // Commands share fields: a screen's name sits in file, as a shot's path does, and dt's frame
    // time sits in seconds, as wait's does.
    EXPECT_EQ(commands[10].file, "Quest");
    EXPECT_EQ(commands[11].kind, ScriptCommand::Kind::Pace);
    EXPECT_DOUBLE_EQ(commands[11].seconds, 0.05);
}

// A message is made of the line number, the reason and the offending line itself, compared as a
// whole.
TEST(ScriptRunnerTest, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump Canvas", "script line 1: unknown command 'jump': jump Canvas"},
        {"tap", "script line 1: tap needs a PATH: tap"},
        {"\nwait soon", "script line 2: wait needs a number of seconds: wait soon"},
        {"drag Canvas/Scroll 10", "script line 1: drag needs PATH DX DY: drag Canvas/Scroll 10"},
        {"key home", "script line 1: unknown key 'home' (only 'back'): key home"},
        {"pause 3", "script line 1: pause takes nothing after it: pause 3"},
        {"screen Lobby", "script line 1: screen needs the name of a main screen: screen Lobby"},
        {"dt 0", "script line 1: dt needs a frame time from above 0 to 10 seconds: dt 0"},
        {"expect Canvas/X visible",
         "script line 1: expect needs PATH active|inactive|text=...|index=N: expect Canvas/X visible"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.text, commands, error));
        EXPECT_EQ(error, c.error);
    }
}
