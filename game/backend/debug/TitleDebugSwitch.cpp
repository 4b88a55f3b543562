/*
 * Works out how the title's server-mode switch looks and what a tap on it and its dialog do.
 * Current collects the inputs, Decide maps them to a View, and the mode in that View is the value
 * Tap and Confirm act on.
 */
#include "game/backend/debug/TitleDebugSwitch.h"

#include "game/backend/ZundManager.h"
#include "game/backend/debug/DebugGate.h"
#include "game/framework/SaveKey.h"

#include "engine/util/Preferences.h"

namespace game {

namespace {

constexpr int kProduction = static_cast<int>(ZundManager::ZundConnectServer::ProductionServer);
constexpr int kIdsNotIssued = static_cast<int>(ZundManager::ZundUserIDIssue::No);
constexpr const char* kAllowKey = "allow_product_server_debug_mode";

} // namespace

TitleDebugSwitch::View TitleDebugSwitch::Decide(const Inputs& in) {
    View view;
    if (!in.toolsBuilt) {
        return view;
    }
    if (in.connectServer != kProduction) {
        view = {Mode::Toggle, true, in.testServerMode == 1};
    } else if (in.userIDIssue != kIdsNotIssued) {
        view = {Mode::Hidden, false, false};
    } else if (in.testServerMode == 1) {
        view = {Mode::TurnOff, true, true};
    } else {
        // The mode is Unlock even while shown is false, and Tap looks at the mode alone, so shown
        // must be checked before a tap is passed on.
        view = {Mode::Unlock, in.allowOnProduction, false};
    }
    return view;
}

TitleDebugSwitch::Inputs TitleDebugSwitch::Current() {
    Inputs in;
    in.toolsBuilt = DebugGate::kToolsBuilt;
    if (ZundManager::Exists()) {
        const ZundManager& client = *ZundManager::Instance();
        in.connectServer = static_cast<int>(client.zundConnectServer);
        in.userIDIssue = static_cast<int>(client.zundUserIDIssue);
        in.allowOnProduction = client.GetTemplateText(kAllowKey) == "true";
    }
    in.testServerMode = engine::Preferences::Instance().GetInt(
        SaveKey::GetSaveKey(SaveKey::PlayerPrefs::debugModeTestServer), 0);
    return in;
}

bool TitleDebugSwitch::Tap(Mode mode) {
    if (mode == Mode::Hidden) {
        return false;
    }
    if (mode != Mode::Unlock) {
        return true;
    }
    // Taps 1 to 19 only count; the 20th clears the counter and opens the dialog, so the next round
    // needs 20 more.
    if (++taps_ < kUnlockTaps) {
        return false;
    }
    taps_ = 0;
    return true;
}

void TitleDebugSwitch::Confirm(Mode mode) {
    if (mode == Mode::TurnOff) {
        // Writes 0 directly: Decide gives this mode on production, where DebugGate's switch would
        // take the test mode as off and write 1.
        engine::Preferences& prefs = engine::Preferences::Instance();
        prefs.SetInt(SaveKey::GetSaveKey(SaveKey::PlayerPrefs::debugModeTestServer), 0);
        prefs.Save();
        return;
    }
    if (mode != Mode::Hidden) {
        DebugGate::SwitchTestServerBuildDebugMode();
    }
}

} // namespace game
