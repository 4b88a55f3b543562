#pragma once

#include "game/framework/seams/IDebugGate.h"

namespace game {

// The debug gate: whether the tester controls are shown. A release build
// has no debug tools at all, so nothing it reads (a preference, the
// backend's user state or text templates) can open the gate there.
class DebugGate : public IDebugGate {
public:
    // Whether this build carries the debug tools (debug builds only).
    static const bool kToolsBuilt;

    struct Inputs {
        bool toolsBuilt = false;
        bool developmentBuild = false; // the setting /debug/developmentBuild
        int connectServer = 0;         // ZundManager::ZundConnectServer
        int userIDIssue = 1;           // ZundManager::ZundUserIDIssue
        int testServerMode = 0;        // the preference debugModeTestServer
        int clientUserState = 0;       // Zund::ClientUserState
    };
    static bool Decide(const Inputs& inputs);
    static Inputs Current();

    bool IsDebugBuild() override { return Decide(Current()); }

    static bool IsTestServerBuildDebugMode();
    static bool IsZundProductionServer();
    static void SwitchTestServerBuildDebugMode();
};

} // namespace game
