#pragma once

namespace game {

// The title's server-mode switch beside the version text: what it shows and
// what its dialog (DebugModeSwitch) does. Off the production server it turns
// the test mode on or off; on production with user ids issued it is hidden;
// on production without ids it turns a test mode off, or, when the backend
// allows it, opens its dialog on the twentieth tap. A build without the
// debug tools never shows it, so no backend flag can reach the tools there.
class TitleDebugSwitch {
public:
    enum class Mode { Hidden, Toggle, TurnOff, Unlock };

    struct Inputs {
        bool toolsBuilt = false;
        int connectServer = 0;          // ZundManager::ZundConnectServer
        int userIDIssue = 1;            // ZundManager::ZundUserIDIssue
        int testServerMode = 0;         // the preference debugModeTestServer
        bool allowOnProduction = false; // the backend's "allow_product_server_debug_mode" is "true"
    };
    struct View {
        Mode mode = Mode::Hidden;
        bool shown = false;
        bool red = false; // the version text marks the test mode
    };

    static constexpr int kUnlockTaps = 20;
    static constexpr const char* kTapSound = "Sounds/lime_good";

    static View Decide(const Inputs& inputs);
    static Inputs Current();

    // One tap of the shown switch: whether it opens the dialog now. In the
    // unlock mode only every twentieth tap does, and the count starts again.
    bool Tap(Mode mode);
    // The dialog's centre button: the preference the mode writes (saved).
    static void Confirm(Mode mode);

private:
    int taps_ = 0;
};

} // namespace game
