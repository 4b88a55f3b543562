/*
 * Hands out PlayerManager's own properties as observables behind the interface; both optionals
 * always hold a value.
 */
#include "game/gameplay/HomeHelpHearts.h"

#include "game/gameplay/PlayerManager.h"

namespace game {

std::optional<engine::IObservable<int>> HomeHelpHearts::PageProperty() {
    return PlayerManager::HomeHelpDialogPageProperty().AsObservable();
}

std::optional<engine::IObservable<bool>> HomeHelpHearts::CloseHeartProperty() {
    return PlayerManager::CloseHeartInDialogProperty().AsObservable();
}

} // namespace game
