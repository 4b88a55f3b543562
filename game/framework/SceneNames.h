#pragma once

namespace game {

// The game's scenes, by the names the scene manager registers them under.
struct SceneNames {
    static constexpr const char* Loading = "LoadingScene";
    static constexpr const char* Main = "MainScene";
    static constexpr const char* Title = "ZundTitleScene";
};

} // namespace game
