#pragma once

namespace app {

// The story stage of scripted plays and screenshots (--story-stage): the
// game's canvases and a small panel that opens a story (StoryStageController).
class StoryStageScene {
public:
    static constexpr const char* kName = "StoryStage";
    static void Register();
};

} // namespace app
