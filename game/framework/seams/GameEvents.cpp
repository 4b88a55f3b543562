/*
 * Holds the single instance of each game event. Every accessor returns a reference to its own
 * function-local static, so raisers and subscribers that call it share one object and one listener
 * list. The event is built on the first call, which lets other static initialisers use it whatever
 * their order. The text given to each is the name its log messages carry.
 */
#include "game/framework/seams/GameEvents.h"

namespace game {

GameEvent<>& GameEvents::TitleBack() {
    static GameEvent<> event("GameEvents::TitleBack");
    return event;
}
GameEvent<>& GameEvents::TitleSceneStarted() {
    static GameEvent<> event("GameEvents::TitleSceneStarted");
    return event;
}
GameEvent<>& GameEvents::MainSceneAwake() {
    static GameEvent<> event("GameEvents::MainSceneAwake");
    return event;
}
GameEvent<>& GameEvents::DayChanged() {
    static GameEvent<> event("GameEvents::DayChanged");
    return event;
}
GameEvent<>& GameEvents::OfficialSnsDialogShown() {
    static GameEvent<> event("GameEvents::OfficialSnsDialogShown");
    return event;
}
GameEvent<>& GameEvents::OfficialSnsTapped() {
    static GameEvent<> event("GameEvents::OfficialSnsTapped");
    return event;
}
GameEvent<int>& GameEvents::ReplyDelivered() {
    static GameEvent<int> event("GameEvents::ReplyDelivered");
    return event;
}
GameEvent<const std::string&>& GameEvents::ProductPurchased() {
    // Listeners get a reference to the raiser's string, so one that needs the id after the call
    // must copy it.
    static GameEvent<const std::string&> event("GameEvents::ProductPurchased");
    return event;
}

GameEvent<>& GameEvents::SaveDataReplaced() {
    static GameEvent<> event("GameEvents::SaveDataReplaced");
    return event;
}

GameEvent<>& GameEvents::TransferBackupOutdated() {
    static GameEvent<> event("GameEvents::TransferBackupOutdated");
    return event;
}

// Drops the listeners but keeps the event objects, so references to them stay valid and can be
// subscribed to again. A new event needs its own line here.
void GameEvents::ClearAll() {
    TitleBack().Clear();
    TitleSceneStarted().Clear();
    MainSceneAwake().Clear();
    DayChanged().Clear();
    OfficialSnsDialogShown().Clear();
    OfficialSnsTapped().Clear();
    ReplyDelivered().Clear();
    ProductPurchased().Clear();
    TransferBackupOutdated().Clear();
    SaveDataReplaced().Clear();
}

} // namespace game
