#pragma once

namespace game {

// Registers the screen, widget and start-up component types with the
// template factory (once), together with the UI types: "ScreenBase",
// "ScreenFade", "Screens", "BaseButton", "Connecting", "LoadingAnimation",
// "ResolutionManager", "ArrowHand", "TapHeart", "Scroller", "ScrollContent",
// "ScrollViewCommon", "TapEffect".
class ScreenComponents {
public:
    static void RegisterAll();
};

} // namespace game
