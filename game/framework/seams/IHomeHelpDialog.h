#pragma once

#include "engine/reactive/IObservable.h"
#include <optional>

namespace game {

// The home help dialog (gameplay), followed by the tap heart inside it. Unregistered: the neutral
// answers below.
class IHomeHelpDialog {
public:
    virtual ~IHomeHelpDialog() = default;
    // The page shown; none without the dialog.
    virtual std::optional<engine::IObservable<int>> PageProperty() { return std::nullopt; }
    // True once the heart inside the dialog is to go.
    virtual std::optional<engine::IObservable<bool>> CloseHeartProperty() { return std::nullopt; }
};

} // namespace game
