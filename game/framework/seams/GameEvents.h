#pragma once

#include "game/framework/seams/GameEvent.h"

#include <string>

namespace game {

// The game's "this happened" events. Each says who raises it; any module may
// subscribe (with an owner). Pause and resume are the engine's own
// engine::Engine::ApplicationPause() and every component's OnApplicationPause.
struct GameEvents {
    // Raised by CommonManager::TitleBack when the game starts back to the
    // title (the ad controller removes its ads).
    static GameEvent<>& TitleBack();
    // Raised by the title scene when it starts (the overlays left from the
    // main scene clear themselves).
    static GameEvent<>& TitleSceneStarted();
    // Raised by the main scene's Main when it wakes (the footer shows, the
    // login request goes out).
    static GameEvent<>& MainSceneAwake();
    // Raised by CommonManager when a new login day is counted.
    static GameEvent<>& DayChanged();
    // Raised by the official account's dialog when it opens, and when the
    // player taps its link.
    static GameEvent<>& OfficialSnsDialogShown();
    static GameEvent<>& OfficialSnsTapped();
    // Raised by the chat progress store for each reply it delivers: the
    // character's number.
    static GameEvent<int>& ReplyDelivered();
    // Raised by the shop's product grant when a purchase is granted: the
    // product id.
    static GameEvent<const std::string&>& ProductPurchased();
    // Raised by the backend client when points arrived on a device whose data
    // has a backup on the backend (a transfer password is stored): the
    // transfer client uploads the backup again.
    static GameEvent<>& TransferBackupOutdated();
    // Raised by the data transfer client when the save files were replaced
    // (received data installed, or this device wiped): whoever keeps values
    // read from them forgets them and reads them again.
    static GameEvent<>& SaveDataReplaced();

    // Ends every subscription (tests).
    static void ClearAll();
};

} // namespace game
