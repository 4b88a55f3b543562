/*
 * Checks the rule that decides whether the testers' tools are open, as a table of inputs and
 * expected answers. Decide takes all it needs in one Inputs value, so the cases need no server,
 * client or settings. A last test ties the compile-time constant to the kind of build.
 */
#include "game/backend/debug/DebugGate.h"
#include "game/backend/ZundManager.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Server = ZundManager::ZundConnectServer;
using Issue = ZundManager::ZundUserIDIssue;

struct GateCase {
    const char* name;
    bool toolsBuilt;
    bool developmentBuild;
    Server server;
    Issue issue;
    int testServerMode;
    int userState;
    bool open;
};

TEST(DebugGateTest, OpensOnlyWhereTheToolsAreBuiltAndTheServerModeSaysSo) {
    // Without built tools the answer is no, whatever else is set; with them a development build is
    // enough. Otherwise the server chooses which value counts. Production with issued ids looks at
    // the user state, where 3 opens and 0 does not, even in test mode. Production without ids, and
    // the test and local servers, look at the test mode and ignore state 3. With no server chosen
    // the gate stays shut though both values would open it.
    const GateCase cases[] = {
        // A release build: nothing opens the gate, not even the backend's debug user.
        {"release, debug user", false, true, Server::ProductionServer, Issue::Yes, 1, 3, false},
        {"release, test mode", false, false, Server::LocalhostServer, Issue::Yes, 1, 0, false},
        {"development build", true, true, Server::ProductionServer, Issue::Yes, 0, 0, true},
        {"production, ids issued, debug user", true, false, Server::ProductionServer, Issue::Yes, 0, 3, true},
        {"production, ids issued, normal user", true, false, Server::ProductionServer, Issue::Yes, 1, 0,
         false},
        {"production, no ids, test mode", true, false, Server::ProductionServer, Issue::No, 1, 0, true},
        {"production, no ids", true, false, Server::ProductionServer, Issue::No, 0, 3, false},
        {"test server, test mode", true, false, Server::TestServer, Issue::Yes, 1, 0, true},
        {"local server, test mode off", true, false, Server::LocalhostServer, Issue::Yes, 0, 3, false},
        {"no server chosen", true, false, Server::None, Issue::Yes, 1, 3, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        DebugGate::Inputs in;
        in.toolsBuilt = c.toolsBuilt;
        in.developmentBuild = c.developmentBuild;
        // Inputs holds plain integers, so the enum values are converted here.
        in.connectServer = static_cast<int>(c.server);
        in.userIDIssue = static_cast<int>(c.issue);
        in.testServerMode = c.testServerMode;
        in.clientUserState = c.userState;
        EXPECT_EQ(DebugGate::Decide(in), c.open);
    }
}

// NDEBUG picks the expectation at compile time, so one build checks one branch; both kinds of
// build must run to cover the two.
TEST(DebugGateTest, TheToolsAreBuiltIntoDebugBuildsOnly) {
#ifdef NDEBUG
    EXPECT_FALSE(DebugGate::kToolsBuilt);
#else
    EXPECT_TRUE(DebugGate::kToolsBuilt);
#endif
}

} // namespace
} // namespace game::test
