#include "game/framework/DialogComponents.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/ui/UIComponents.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogButton.h"
#include "game/framework/DialogDefinition.h"
#include "game/framework/DialogSmallInnerScrollView.h"
#include "game/framework/NameInputField.h"

namespace game {

void DialogComponents::RegisterAll() {
    engine::UIComponents::RegisterAll();
    if (engine::ComponentFactory::IsRegistered("CustomDialogManager")) {
        return;
    }
    engine::ComponentFactory::Register<CustomDialogManager>("CustomDialogManager");
    engine::ComponentFactory::Register<DialogButton>(
        "DialogButton",
        [](engine::Component& component, const nlohmann::json& json, std::vector<std::string>&) {
            const std::string type = DialogDefinition::Text(json, "buttonType");
            if (!type.empty()) {
                static_cast<DialogButton&>(component).SetType(DialogButton::TypeFromName(type));
            }
        });
    engine::ComponentFactory::Register<NameInputField>("NameInputField");
    engine::ComponentFactory::Register<DialogSmallInnerScrollView>("DialogSmallInnerScrollView");
}

} // namespace game
