#pragma once

#include "game/framework/ScreenState.h"

#include <string>

namespace bench {

// The main scene as the game builds it (root canvas with the screens, the
// header and footer overlay, the dialog canvas) on a data folder and a
// content root of its own in front of the built-in content, with the fake
// platform services and the gameplay components. The screen benchmarks
// build on it.
class MainSceneStage {
public:
    // Makes the temporary folder; Ok() tells whether that worked.
    explicit MainSceneStage(const std::string& name);
    ~MainSceneStage();
    MainSceneStage(const MainSceneStage&) = delete;
    MainSceneStage& operator=(const MainSceneStage&) = delete;

    bool Ok() const { return !folder_.empty(); }
    // Files written here are found before the built-in content.
    std::string ContentRoot() const { return folder_ + "/content"; }

    // Sets up the engine and the services; saves may be written after it.
    void Install();
    // Builds the scene; its first screen opens with the first frames.
    void Build(game::ScreenState first);
    static void Frames(int count);

private:
    std::string folder_;
};

} // namespace bench
