#pragma once

namespace game {

// Registers the dialog component types with the template factory (once):
// "CustomDialogManager", "NameInputField",
// "DialogSmallInnerScrollView" and, unless already there, "BaseButton",
// together with the UI types.
class DialogComponents {
public:
    static void RegisterAll();
};

} // namespace game
