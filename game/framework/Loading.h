#pragma once

#include "engine/core/Component.h"

namespace game {

// The loading scene "LoadingScene": shows the busy overlay with "Loading…"
// on a clear background, then after 1.32 s of real time loads "MainScene".
class Loading : public engine::Component {
public:
    static constexpr const char* SceneName = "LoadingScene";
    static constexpr const char* NextScene = "MainScene";
    static constexpr float kWaitSeconds = 1.32f;

    // Registers "LoadingScene": a canvas tagged "ConnectingCanvas" and this
    // component.
    static void RegisterScene();

protected:
    void Start() override;

private:
    engine::Coroutine LoadMain();
};

} // namespace game
