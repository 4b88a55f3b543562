/*
 * Registers the dialog component types and the dialog setup with their registries, and can be
 * called repeatedly.
 */
#include "game/framework/DialogComponents.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/ui/UIComponents.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DebugNuvanuvaJsonUpdate.h"
#include "game/framework/DialogSmallInnerScrollView.h"
#include "game/framework/NameInputField.h"

namespace game {

void DialogComponents::RegisterAll() {
    engine::UIComponents::RegisterAll();
    // This one name marks the whole block below as done, so it is registered first and new types
    // belong after this check.
    if (engine::ComponentFactory::IsRegistered("CustomDialogManager")) {
        return;
    }
    engine::ComponentFactory::Register<CustomDialogManager>("CustomDialogManager");
    // Checked separately because other code may have registered it already.
    if (!engine::ComponentFactory::IsRegistered("BaseButton")) {
        engine::ComponentFactory::Register<BaseButton>("BaseButton");
    }
    engine::ComponentFactory::Register<NameInputField>("NameInputField");
    engine::ComponentFactory::Register<DialogSmallInnerScrollView>("DialogSmallInnerScrollView");
    DebugNuvanuvaJsonUpdate::RegisterSetup();
}

} // namespace game
