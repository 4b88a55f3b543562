/*
 * Covers the title screen's debug switch in its three steps: Decide turns the build, server and
 * test mode into a mode and a look, Tap says whether a tap opens the dialog, and Confirm writes
 * the new test mode. Decide works on the inputs it is handed and Tap on a count inside the object,
 * so both are tested without a fixture. Confirm uses the client's server and the preferences and
 * therefore runs on BackendTest.
 */
#include "BackendFixture.h"

#include "game/backend/debug/DebugGate.h"
#include "game/backend/debug/TitleDebugSwitch.h"

namespace game::test {
namespace {

using Mode = TitleDebugSwitch::Mode;
using Server = ZundManager::ZundConnectServer;
using Issue = ZundManager::ZundUserIDIssue;

// The members up to `allow` are fed into Decide; the last three are the expected view.
struct SwitchCase {
    const char* name;
    bool toolsBuilt;
    Server server;
    Issue issue;
    int testServerMode;
    bool allow;
    Mode mode;
    bool shown;
    bool red;
};

TEST(TitleDebugSwitchTest, WhatTheSwitchShowsByServerAndMode) {
    const SwitchCase cases[] = {
        // A release build shows no switch, whatever the backend allows.
        {"release, production allows", false, Server::ProductionServer, Issue::No, 0, true, Mode::Hidden,
         false, false},
        {"release, local test mode", false, Server::LocalhostServer, Issue::Yes, 1, false, Mode::Hidden,
         false, false},
        {"local server", true, Server::LocalhostServer, Issue::Yes, 0, false, Mode::Toggle, true, false},
        {"test server in test mode", true, Server::TestServer, Issue::Yes, 1, false, Mode::Toggle, true,
         true},
        {"production with ids", true, Server::ProductionServer, Issue::Yes, 1, true, Mode::Hidden, false,
         false},
        {"production, no ids, test mode", true, Server::ProductionServer, Issue::No, 1, false, Mode::TurnOff,
         true, true},
        {"production, no ids, allowed", true, Server::ProductionServer, Issue::No, 0, true, Mode::Unlock,
         true, false},
        {"production, no ids, not allowed", true, Server::ProductionServer, Issue::No, 0, false, Mode::Unlock,
         false, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TitleDebugSwitch::Inputs in;
        in.toolsBuilt = c.toolsBuilt;
        in.connectServer = static_cast<int>(c.server);
        in.userIDIssue = static_cast<int>(c.issue);
        in.testServerMode = c.testServerMode;
        in.allowOnProduction = c.allow;
        const TitleDebugSwitch::View view = TitleDebugSwitch::Decide(in);
        EXPECT_EQ(view.mode, c.mode);
        // Mode and visibility are separate answers: on production without ids and without
        // permission the mode is still Unlock while shown is false.
        EXPECT_EQ(view.shown, c.shown);
        EXPECT_EQ(view.red, c.red);
    }
}

TEST(TitleDebugSwitchTest, OnlyTheTwentiethUnlockTapOpensTheDialogAndTheCountStartsAgain) {
    // One object serves both rounds, since the count lives in it.
    TitleDebugSwitch sw;
    for (int round = 0; round < 2; ++round) {
        for (int tap = 1; tap < TitleDebugSwitch::kUnlockTaps; ++tap) {
            EXPECT_FALSE(sw.Tap(Mode::Unlock)) << "tap " << tap;
        }
        // The tap that opens the dialog also sets the count back; otherwise the first tap of round
        // two would open it again.
        EXPECT_TRUE(sw.Tap(Mode::Unlock)) << "round " << round;
    }
    // Outside Unlock there is no counting: Toggle and TurnOff open at the first tap, and Hidden
    // stays shut.
    EXPECT_TRUE(sw.Tap(Mode::Toggle));
    EXPECT_TRUE(sw.Tap(Mode::TurnOff));
    EXPECT_FALSE(sw.Tap(Mode::Hidden));
}

class TitleDebugSwitchConfirmTest : public BackendTest {};

TEST_F(TitleDebugSwitchConfirmTest, TheDialogWritesTheTestModeEachSwitchAsksFor) {
    struct Case {
        const char* name;
        Server server;
        Mode mode;
        int before;
        int after;
    } cases[] = {
        {"local, on", Server::LocalhostServer, Mode::Toggle, 0, 1},
        {"local, off", Server::LocalhostServer, Mode::Toggle, 1, 0},
        {"production, turn off", Server::ProductionServer, Mode::TurnOff, 1, 0},
        {"production, unlocked", Server::ProductionServer, Mode::Unlock, 0, 1},
    };
    const std::string key = SaveKey::GetSaveKey(SaveKey::PlayerPrefs::debugModeTestServer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so that no server has to be reached.
        client_->zundConnectServer = c.server;
        engine::Preferences::Instance().SetInt(key, c.before);
        // Toggle flips the stored value, which is why it is tried from 0 and from 1.
        TitleDebugSwitch::Confirm(c.mode);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(engine::Preferences::Instance().GetInt(key, -1), c.after);
        // Saved at once: a new start reads it.
        engine::Preferences::Instance().SetPath(root_ + "/data/preferences.json");
        EXPECT_EQ(engine::Preferences::Instance().GetInt(key, -1), c.after);
    }
}

} // namespace
} // namespace game::test
