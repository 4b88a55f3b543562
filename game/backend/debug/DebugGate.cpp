/*
 * Decides whether the tester controls may show. Current gathers the build flag, the setting, the
 * client's state and the preference into Inputs, and Decide answers from those values alone, so
 * each case can be tried with plain numbers. TitleDebugSwitch reads and writes the same test mode
 * preference.
 */
#include "game/backend/debug/DebugGate.h"

#include "game/backend/ZundManager.h"
#include "game/framework/SaveKey.h"

#include "engine/util/Preferences.h"
#include "engine/util/Settings.h"

namespace game {

#ifdef GAME_DEBUG_TOOLS
// Defined in this one unit, so callers get the same answer whatever macros their own units are
// built with.
const bool DebugGate::kToolsBuilt = true;
#else
const bool DebugGate::kToolsBuilt = false;
#endif

namespace {

constexpr int kProduction = static_cast<int>(ZundManager::ZundConnectServer::ProductionServer);
constexpr int kTest = static_cast<int>(ZundManager::ZundConnectServer::TestServer);
constexpr int kLocal = static_cast<int>(ZundManager::ZundConnectServer::LocalhostServer);

std::string TestServerKey() {
    return SaveKey::GetSaveKey(SaveKey::PlayerPrefs::debugModeTestServer);
}

} // namespace

// The first matching rule wins. On production with ids issued, testServerMode 1 does not count and
// only USER_DEBUG_MODE opens the gate; without ids the same 1 opens it. A server value outside the
// three known ones leaves it closed.
bool DebugGate::Decide(const Inputs& in) {
    if (!in.toolsBuilt) {
        return false;
    }
    if (in.developmentBuild) {
        return true;
    }
    if (in.connectServer == kProduction) {
        if (in.userIDIssue == static_cast<int>(ZundManager::ZundUserIDIssue::No)) {
            return in.testServerMode == 1;
        }
        return in.clientUserState == static_cast<int>(Zund::ClientUserState::USER_DEBUG_MODE);
    }
    if (in.connectServer == kTest || in.connectServer == kLocal) {
        return in.testServerMode == 1;
    }
    return false;
}

DebugGate::Inputs DebugGate::Current() {
    Inputs in;
    in.toolsBuilt = kToolsBuilt;
    if (!kToolsBuilt) {
        return in;
    }
    in.developmentBuild = engine::Settings::Current().GetBool("/debug/developmentBuild", false);
    if (ZundManager::Exists()) {
        ZundManager& client = *ZundManager::Instance();
        in.connectServer = static_cast<int>(client.zundConnectServer);
        in.userIDIssue = static_cast<int>(client.zundUserIDIssue);
        in.clientUserState = client.ClientUserState();
    }
    in.testServerMode = engine::Preferences::Instance().GetInt(TestServerKey(), 0);
    return in;
}

bool DebugGate::IsZundProductionServer() {
    return ZundManager::Exists() &&
           ZundManager::Instance()->zundConnectServer == ZundManager::ZundConnectServer::ProductionServer;
}

bool DebugGate::IsTestServerBuildDebugMode() {
    if (IsZundProductionServer()) {
        return false;
    }
    return engine::Preferences::Instance().GetInt(TestServerKey(), 0) == 1;
}

// On production IsTestServerBuildDebugMode reports false whatever is stored, so there this writes
// 1 each time. Elsewhere a stored 1 becomes 0 and other values become 1.
void DebugGate::SwitchTestServerBuildDebugMode() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(TestServerKey(), IsTestServerBuildDebugMode() ? 0 : 1);
    prefs.Save();
}

} // namespace game
