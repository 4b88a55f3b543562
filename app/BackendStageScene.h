#pragma once

namespace app {

// The backend stage of scripted plays (--backend-stage): the game's canvases
// and a panel that loads the user, shows the item counts and opens the
// transfer dialog and the gift box (BackendStageController). Until the title
// scene exists it also stands in for the title, so a return to the title
// comes back here and starts the load again.
class BackendStageScene {
public:
    static constexpr const char* kName = "BackendStage";
    static void Register();
};

} // namespace app
