#pragma once

namespace game {

// Registers the dialog component types with the template factory (once):
// "CustomDialogManager", "DialogButton", "NameInputField",
// "DialogSmallInnerScrollView", together with the UI types.
class DialogComponents {
public:
    static void RegisterAll();
};

} // namespace game
